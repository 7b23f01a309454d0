#pragma once

#include "TwoCores.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

// A text's lines in runs, each with its part of a scan, made from the run's lines alone. An edit
// makes the runs it touches stale, and bringing the parts up to date scans only the stale runs,
// cut to at most runLines lines each, on two cores when there are many lines to scan.
template <typename Part>
class LineRuns
{
public:
    // A run scans in about a millisecond, and a large file has a few dozen.
    static constexpr qsizetype DefaultRunLines = 32'768;

    explicit LineRuns(qsizetype runLines = DefaultRunLines) : m_runLines(std::max<qsizetype>(runLines, 1)) { }

    // The parts of a whole text of count lines, scanned afresh with scan(first, last).
    template <typename Scan>
    static std::vector<Part> wholeText(qsizetype count, Scan scan, qsizetype runLines = DefaultRunLines)
    {
        LineRuns runs(runLines);
        runs.replace(0, 0, count);
        return runs.parts(scan);
    }

    // The `removed` lines from line first (from 0) on were replaced by `inserted` lines.
    void replace(qsizetype first, qsizetype removed, qsizetype inserted)
    {
        // The run the change starts in; a change at the very end belongs to the last run.
        std::size_t run = 0;
        qsizetype start = 0;
        while (run + 1 < m_runs.size() && start + m_runs[run].lines <= first)
            start += m_runs[run++].lines;
        if (m_runs.empty())
            m_runs.push_back({0, {}, true});
        // Runs the removed lines reach into become one with it.
        while (run + 1 < m_runs.size() && first + removed > start + m_runs[run].lines) {
            m_runs[run].lines += m_runs[run + 1].lines;
            m_runs.erase(m_runs.begin() + std::ptrdiff_t(run) + 1);
        }
        Run &changed = m_runs[run];
        changed.lines += inserted - removed;
        changed.part = {};
        changed.stale = true;
        if (changed.lines == 0)
            m_runs.erase(m_runs.begin() + std::ptrdiff_t(run));
    }

    // Every run's part in order, once the stale runs are scanned with scan(first, last).
    template <typename Scan>
    std::vector<Part> parts(Scan scan)
    {
        cutStaleRuns();
        std::vector<std::pair<std::size_t, qsizetype>> stale; // the run and its first line
        qsizetype staleLines = 0;
        qsizetype first = 0;
        for (std::size_t run = 0; run < m_runs.size(); first += m_runs[run++].lines) {
            if (m_runs[run].stale) {
                stale.emplace_back(run, first);
                staleLines += m_runs[run].lines;
            }
        }
        constexpr qsizetype WorthASecondThread = 50'000;
        forEachOnTwoCores(stale.size(), staleLines >= WorthASecondThread,
                          [&](std::size_t k) { scanRun(stale[k].first, stale[k].second, scan); });
        std::vector<Part> parts;
        parts.reserve(m_runs.size());
        for (const Run &run : m_runs)
            parts.push_back(run.part);
        return parts;
    }

    // Scans the first stale run alone, for a slice of idle time; answers whether there was one.
    template <typename Scan>
    bool refreshOne(Scan scan)
    {
        cutStaleRuns();
        qsizetype first = 0;
        for (std::size_t run = 0; run < m_runs.size(); first += m_runs[run++].lines) {
            if (m_runs[run].stale) {
                scanRun(run, first, scan);
                return true;
            }
        }
        return false;
    }

    bool isFresh() const
    {
        return std::none_of(m_runs.begin(), m_runs.end(), [](const Run &run) { return run.stale; });
    }

private:
    struct Run {
        qsizetype lines;
        Part part;
        bool stale;
    };

    template <typename Scan>
    void scanRun(std::size_t run, qsizetype first, Scan &scan)
    {
        m_runs[run].part = scan(first, first + m_runs[run].lines);
        m_runs[run].stale = false;
    }

    // Stale runs take in the runs next to them while the two together stay within runLines, so
    // that edits do not leave a trail of small runs; longer ones are cut into even pieces.
    void cutStaleRuns()
    {
        std::vector<Run> joined;
        joined.reserve(m_runs.size());
        for (Run &run : m_runs) {
            if (!joined.empty() && (run.stale || joined.back().stale)
                && (joined.back().lines + run.lines <= m_runLines || (run.stale && joined.back().stale))) {
                joined.back().lines += run.lines;
                joined.back().part = {};
                joined.back().stale = true;
            } else {
                joined.push_back(std::move(run));
            }
        }
        m_runs.clear();
        for (Run &run : joined) {
            if (!run.stale || run.lines <= m_runLines) {
                m_runs.push_back(std::move(run));
                continue;
            }
            const qsizetype pieces = (run.lines + m_runLines - 1) / m_runLines;
            for (qsizetype piece = 0; piece < pieces; ++piece)
                m_runs.push_back({run.lines * (piece + 1) / pieces - run.lines * piece / pieces, {}, true});
        }
    }

    qsizetype m_runLines;
    std::vector<Run> m_runs;
};
