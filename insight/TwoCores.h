#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// Calls work(i) for every i below count, each once, taken in turn by this thread and, when a
// second is worth starting, by one more: the machines we run on have at least two cores.
template <typename Work>
void forEachOnTwoCores(std::size_t count, bool worthASecond, Work work)
{
    std::atomic<std::size_t> next = 0;
    const auto take = [&] {
        for (std::size_t i; (i = next++) < count;)
            work(i);
    };
    if (!worthASecond || count < 2)
        return take();
    std::thread second(take);
    take();
    second.join();
}
