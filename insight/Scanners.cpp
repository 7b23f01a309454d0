#include "Scanners.h"

#include "CharClasses.h"
#include "LineRuns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr QStringView PhpOpen = u"<?";
constexpr QStringView PhpClose = u"?>";
constexpr QStringView ScriptOpen = u"<SCRIPT";
constexpr QStringView ScriptClose = u"</SCRIPT>";

#ifdef __SSE2__
// The sifting loops below look at eight characters at a time: a file of many megabytes goes by
// at memory speed, and only the few places that pass are looked at one by one.
__m128i eightAt(const char16_t *data)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
}

// Calls visit with each place (0 to 7) that a comparison of eight characters hit, in order,
// until visit answers true; answers whether it did.
template <typename Visit>
bool visitHits(__m128i hits, Visit visit)
{
    // Each place sets two bits of the mask.
    for (unsigned mask = unsigned(_mm_movemask_epi8(hits)); mask != 0; mask &= ~(3u << std::countr_zero(mask)))
        if (visit(std::countr_zero(mask) / 2))
            return true;
    return false;
}
#endif

// The first place from `from` on where matchesAt(place) finds the pattern. The patterns are short
// and the lines many: places are sifted for the pattern's first two characters, each compared with
// its fold bits set on both sides (0x20 makes ASCII letters of either case alike, 0 compares
// exactly), and only the places that pass are looked at one by one.
template <typename MatchesAt>
qsizetype siftedFind(QStringView text, QStringView pattern, qsizetype from, char16_t firstFold, char16_t secondFold,
                     MatchesAt matchesAt)
{
    const qsizetype last = text.size() - pattern.size();
    const char16_t *data = text.utf16();
    const char16_t firstFolded = pattern[0].unicode() | firstFold;
    qsizetype at = from;
#ifdef __SSE2__
    if (pattern.size() >= 2) {
        const __m128i foldFirst = _mm_set1_epi16(short(firstFold));
        const __m128i foldSecond = _mm_set1_epi16(short(secondFold));
        const __m128i first = _mm_set1_epi16(short(firstFolded));
        const __m128i second = _mm_set1_epi16(short(pattern[1].unicode() | secondFold));
        // The second load reaches one place further, still inside the text while at + 8 <= last.
        for (; at + 8 <= last; at += 8) {
            const __m128i hits =
                _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(eightAt(data + at), foldFirst), first),
                              _mm_cmpeq_epi16(_mm_or_si128(eightAt(data + at + 1), foldSecond), second));
            qsizetype found = -1;
            if (visitHits(hits, [&](int place) { return matchesAt(found = at + place); }))
                return found;
        }
    }
#endif
    for (; at <= last; ++at)
        if ((data[at] | firstFold) == firstFolded && matchesAt(at))
            return at;
    return -1;
}

// Case-sensitive search; an empty pattern is found nowhere.
qsizetype findExact(QStringView text, QStringView pattern, qsizetype from = 0)
{
    if (pattern.isEmpty())
        return -1;
    return siftedFind(text, pattern, from, 0, 0,
                      [&](qsizetype at) { return text.sliced(at, pattern.size()) == pattern; });
}

bool containsExact(QStringView text, QStringView pattern)
{
    return findExact(text, pattern) >= 0;
}

QChar asciiUpperChar(QChar c)
{
    return QChar(char16_t(asciiUpperCase(c.unicode())));
}

QChar asciiLowerChar(QChar c)
{
    return QChar(char16_t(asciiLowerCase(c.unicode())));
}

struct LineMarks {
    bool phpOpen = false;
    bool phpClose = false;
};

bool startsWithAsciiNoCase(QStringView text, QStringView upperNeedle)
{
    if (text.size() < upperNeedle.size())
        return false;
    for (qsizetype i = 0; i < upperNeedle.size(); ++i)
        if (asciiUpperChar(text[i]) != upperNeedle[i])
            return false;
    return true;
}

// The two characters at at (the first of them already known to match).
bool pairAt(QStringView line, qsizetype at, QStringView pair)
{
    return at + 1 < line.size() && line[at + 1] == pair[1];
}

// What the variable scan looks for, in one pass over the line: the tag marks, and the places of
// every "$" in dollars. Both tag marks hold a "?", which is far rarer than "$" or "<".
LineMarks marksOf(QStringView line, std::vector<qsizetype> &dollars)
{
    LineMarks marks;
    dollars.clear();
    const char16_t *data = line.utf16();
    const qsizetype size = line.size();
    const auto question = [&](qsizetype at) {
        marks.phpOpen = marks.phpOpen || (at > 0 && data[at - 1] == PhpOpen[0]);
        marks.phpClose = marks.phpClose || (at + 1 < size && data[at + 1] == PhpClose[1]);
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i dollar = _mm_set1_epi16(u'$');
    const __m128i mark = _mm_set1_epi16(u'?');
    // The eight characters at at, of which those before from were looked at already.
    const auto block = [&](qsizetype at, qsizetype from) {
        const __m128i here = eightAt(data + at);
        visitHits(_mm_cmpeq_epi16(here, dollar), [&](int place) {
            if (at + place >= from)
                dollars.push_back(at + place);
            return false;
        });
        visitHits(_mm_cmpeq_epi16(here, mark), [&](int place) {
            question(at + place);
            return false;
        });
    };
    // Most blocks hold neither, and are passed over with one test.
    for (; i + 8 <= size; i += 8) {
        const __m128i here = eightAt(data + i);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(here, dollar), _mm_cmpeq_epi16(here, mark))) != 0)
            block(i, i);
    }
    // The rest as the last eight characters.
    if (i < size && size >= 8) {
        block(size - 8, i);
        i = size;
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == u'$')
            dollars.push_back(i);
        if (data[i] == u'?')
            question(i);
    }
    return marks;
}

// Whether the declaration scan has anything to do on the line: without "<?", "<SCRIPT" or the
// keyword (both in any case) it leaves the line as it is.
bool mayDeclare(QStringView line, QStringView keyword)
{
    const auto startsHere = [&](qsizetype at) {
        return line[at] == u'<' ? pairAt(line, at, PhpOpen) || startsWithAsciiNoCase(line.sliced(at), ScriptOpen)
                                : startsWithAsciiNoCase(line.sliced(at), keyword);
    };
    const char16_t *data = line.utf16();
    const qsizetype size = line.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Places are sifted for the first two characters of what is looked for. Setting the case bit
    // folds ASCII letters (and lets a few other characters through, which the full check turns
    // away).
    if (keyword.size() >= 2) {
        const __m128i caseBit = _mm_set1_epi16(0x20);
        const __m128i first = _mm_set1_epi16(short(keyword[0].unicode() | 0x20));
        const __m128i second = _mm_set1_epi16(short(keyword[1].unicode() | 0x20));
        const __m128i open = _mm_set1_epi16(u'<');
        const __m128i question = _mm_set1_epi16(u'?');
        const __m128i s = _mm_set1_epi16(u's');
        const auto hitsAt = [&](qsizetype at) {
            const __m128i here = eightAt(data + at);
            const __m128i next = eightAt(data + at + 1);
            const __m128i nextFolded = _mm_or_si128(next, caseBit);
            const __m128i word =
                _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(here, caseBit), first), _mm_cmpeq_epi16(nextFolded, second));
            const __m128i tag =
                _mm_and_si128(_mm_cmpeq_epi16(here, open),
                              _mm_or_si128(_mm_cmpeq_epi16(next, question), _mm_cmpeq_epi16(nextFolded, s)));
            return visitHits(_mm_or_si128(word, tag), [&](int place) { return startsHere(at + place); });
        };
        for (; i + 9 <= size; i += 8)
            if (hitsAt(i))
                return true;
        // The rest as the last nine characters (places looked at twice give the same answer); the
        // very last place starts nothing, as every mark is two characters or more.
        if (i < size && size >= 9)
            return hitsAt(size - 9);
    }
#endif
    for (; i < size; ++i)
        if ((data[i] == u'<' || asciiUpperChar(QChar(data[i])) == keyword[0]) && startsHere(i))
            return true;
    return false;
}

bool containsAsciiNoCase(QStringView text, QStringView upperNeedle)
{
    return indexOfAsciiNoCase(text, upperNeedle) >= 0;
}

// From the "$" at dollar, the name as far as IsVariableChar reaches: name characters, and "->"
// as a pair.
QStringView variableNameAt(QStringView text, qsizetype dollar)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = dollar + 1;
    while (i < size) {
        if (isNameChar(data[i]))
            ++i;
        else if (data[i] == u'-' && i + 1 < size && data[i + 1] == u'>')
            i += 2;
        else
            break;
    }
    return text.sliced(dollar + 1, i - dollar - 1);
}

// Every occurrence of pattern at or after from taken out of text, left to right without
// overlap, in place.
void removeAll(QString &text, QStringView pattern, qsizetype from)
{
    qsizetype found = findExact(text, pattern, from);
    if (found < 0)
        return;
    QChar *data = text.data();
    qsizetype written = found;
    qsizetype read = found;
    while (found >= 0) {
        std::copy(data + read, data + found, data + written);
        written += found - read;
        read = found + pattern.size();
        found = findExact(text, pattern, read);
    }
    std::copy(data + read, data + text.size(), data + written);
    text.truncate(written + text.size() - read);
}

// The name after the first keyword of upper: the character after the keyword is skipped, and
// the name runs to the next "{" or "(" or the line's end.
QString declaredName(QStringView upper, QStringView keyword)
{
    const qsizetype start = findExact(upper, keyword) + keyword.size() + 1;
    qsizetype end = start;
    while (end < upper.size() && upper[end] != u'{' && upper[end] != u'(')
        ++end;
    if (end <= start)
        return {};
    return trimmedBlanks(upper.mid(start, end - start)).toString();
}

// The entries one declaration line gives: at most one in practice, from its first keyword.
void scanDeclarationLine(QStringView line, QStringView keyword, ScanResults &results)
{
    // An "=" left after the keywords and blanks are taken out: an assignment, or a declaration
    // with default parameter values. Neither holds an "=", so any "=" of the line counts.
    if (line.contains(u'='))
        return;
    QString upper = asciiUpper(line);
    while (containsExact(upper, keyword)) {
        const QString name = declaredName(upper, keyword);
        // Looked up in the line itself: after a first pass upper has lost its keywords. A name made
        // of text the removal joined occurs nowhere in the line and stays as found.
        const qsizetype at = indexOfAsciiNoCase(line, name);
        results.append(name.isEmpty() || at < 0 ? name : line.mid(at, name.size()).toString());
        removeAll(upper, keyword, 0);
    }
}

// One line that passed the sift, prepared before it is known whether it lies inside PHP or a
// SCRIPT element: the work that needs nothing of the lines before it.
struct DeclarationLine {
    qsizetype index = 0;
    bool phpOpen = false;
    bool scriptOpen = false;
    bool keyword = false;
    // On a keyword line: whether it holds the closing PHP mark, and whether it holds the closing
    // SCRIPT mark in any case, as it is and once its closing PHP marks are taken out.
    bool phpClose = false;
    bool scriptClose = false;
    bool scriptCloseWithoutPhpClose = false;
    ScanResults names; // what the line declares, if it lies inside a region
    // The line once tag marks are taken out (isChanged), or as it is when the ordered pass may
    // take closing marks out; most lines need no copy.
    QString text;
    bool isChanged = false;
};

DeclarationLine prepareDeclarationLine(QStringView line, QStringView keyword, qsizetype index)
{
    DeclarationLine prepared;
    prepared.index = index;
    QStringView text = line;
    const auto remove = [&](QStringView pattern) {
        if (!prepared.isChanged) {
            prepared.text = line.toString();
            prepared.isChanged = true;
        }
        removeAll(prepared.text, pattern, 0);
        text = prepared.text;
    };
    if (containsExact(text, PhpOpen)) {
        prepared.phpOpen = true;
        remove(PhpOpen);
    }
    if (containsAsciiNoCase(text, ScriptOpen)) {
        prepared.scriptOpen = true;
        // Case-sensitive: a tag written in lower case stays in the text.
        if (containsExact(text, ScriptOpen))
            remove(ScriptOpen);
    }
    prepared.keyword = containsAsciiNoCase(text, keyword);
    if (!prepared.keyword)
        return prepared;
    scanDeclarationLine(text, keyword, prepared.names);
    prepared.phpClose = containsExact(text, PhpClose);
    prepared.scriptClose = containsAsciiNoCase(text, ScriptClose);
    if (prepared.phpClose) {
        QString closed = text.toString();
        removeAll(closed, PhpClose, 0);
        prepared.scriptCloseWithoutPhpClose = containsAsciiNoCase(closed, ScriptClose);
    }
    if (!prepared.isChanged && (prepared.phpClose || prepared.scriptClose))
        prepared.text = line.toString();
    return prepared;
}

// The lines in order: names count inside a region, and on such a line the closing marks end the
// region and are taken out of the text.
struct DeclarationPass {
    ScanResults results;
    bool inPhp = false;
    bool inScript = false;

    struct Closed {
        bool php = false;
        bool script = false;
    };
    Closed step(const DeclarationLine &line)
    {
        inPhp = inPhp || line.phpOpen;
        inScript = inScript || line.scriptOpen;
        if ((!inPhp && !inScript) || !line.keyword)
            return {};
        results += line.names;
        Closed closed;
        if (inPhp && line.phpClose) {
            closed.php = true;
            inPhp = false;
        }
        if (inScript && (closed.php ? line.scriptCloseWithoutPhpClose : line.scriptClose)) {
            closed.script = true;
            inScript = false;
        }
        return closed;
    }
};

// The variables of a line inside PHP, in order, each met name given to record once per place.
// Each "$" gives the name that follows it, and every later "$" + that name of the line is taken
// out with it (which also takes longer names that begin with it, and may join text into new
// names); a lone "$" takes every "$" after it. dollars holds the places of the line's "$", and is
// used up.
template <typename Record>
void lineVariables(QStringView line, std::vector<qsizetype> &dollars, QString &rest, QString &pattern, Record record)
{
    // What is left of the line: the line itself until a removal changes it, then rest. Nothing
    // before a "$" changes when names after it are taken away.
    QStringView text = line;
    for (std::size_t k = 0; k < dollars.size();) {
        const qsizetype dollar = dollars[k];
        const QStringView name = variableNameAt(text, dollar);
        if (name.isEmpty())
            return;
        record(name);
        const QStringView here = text.sliced(dollar, name.size() + 1);
        // Names hold no "$": a later "$" + the name starts at one of the later places.
        const bool again = std::any_of(dollars.begin() + k + 1, dollars.end(), [&](qsizetype at) {
            return at + here.size() <= text.size() && std::equal(here.begin(), here.end(), text.begin() + at);
        });
        if (!again) {
            // Taking out this one place is passing over it.
            ++k;
            continue;
        }
        // A copy: the removal overwrites the place the pattern stands.
        pattern = here.toString();
        if (text.data() != rest.constData()) {
            rest.resize(0);
            rest += text;
        }
        removeAll(rest, pattern, dollar);
        text = rest;
        dollars.clear();
        for (qsizetype at = text.indexOf(u'$', dollar); at >= 0; at = text.indexOf(u'$', at + 1))
            dollars.push_back(at);
        k = 0;
    }
}

// The name case-folded, in key when it needs changing. Names are mostly ASCII, and folding ASCII
// is lowering its letters.
QStringView caseFolded(QStringView name, QString &key)
{
    const auto needsFolding = [](QChar c) { return c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'); };
    if (std::none_of(name.begin(), name.end(), needsFolding))
        return name;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        key = name.toString().toCaseFolded();
        return key;
    }
    key.resize(name.size());
    std::transform(name.begin(), name.end(), key.begin(), asciiLowerChar);
    return key;
}

// The distinct spellings of names in the order they are first met. Names are met millions of
// times and are mostly ones already seen: they are looked up in a flat table by a cheap hash, and
// kept one after another in a single string.
class Spellings
{
public:
    // Whether the name is new.
    bool add(QStringView name)
    {
        const std::uint64_t hash = hashOf(name);
        const std::uint32_t tag = std::uint32_t(hash >> 32);
        std::size_t slot = hash & (m_slots.size() - 1);
        for (; m_slots[slot].index != Empty; slot = (slot + 1) & (m_slots.size() - 1))
            if (m_slots[slot].tag == tag && equal(m_spellings[m_slots[slot].index], name))
                return false;
        m_slots[slot] = {tag, std::uint32_t(m_spellings.size())};
        m_spellings.push_back({hash, m_text.size(), name.size()});
        m_text += name;
        if (m_spellings.size() * 2 > m_slots.size())
            grow();
        return true;
    }
    qsizetype size() const { return qsizetype(m_spellings.size()); }
    QStringView at(qsizetype index) const
    {
        const Spelling &spelling = m_spellings[std::size_t(index)];
        return QStringView(m_text).sliced(spelling.start, spelling.size);
    }

private:
    struct Spelling {
        std::uint64_t hash;
        qsizetype start;
        qsizetype size;
    };
    // The hash's high half is kept with the index, so that other names are mostly passed over
    // without a look at their text.
    struct Slot {
        std::uint32_t tag;
        std::uint32_t index;
    };
    static constexpr std::uint32_t Empty = ~std::uint32_t(0);

    // Eight bytes at a time: names are short, and most take one or two steps.
    static std::uint64_t hashOf(QStringView name)
    {
        constexpr std::uint64_t Odd = 0x9e3779b97f4a7c15;
        const auto *bytes = reinterpret_cast<const char *>(name.utf16());
        std::size_t left = std::size_t(name.size()) * sizeof(char16_t);
        std::uint64_t hash = left;
        const auto mix = [&hash](std::uint64_t word) { hash = std::rotl((hash ^ word) * Odd, 29); };
        for (; left >= 8; left -= 8, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            mix(word);
        }
        if (left > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, left);
            mix(word);
        }
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccd;
        return hash ^ (hash >> 33);
    }
    bool equal(const Spelling &spelling, QStringView name) const
    {
        return spelling.size == name.size()
            && std::memcmp(m_text.constData() + spelling.start, name.utf16(), std::size_t(name.size()) * 2) == 0;
    }
    void grow()
    {
        m_slots.assign(m_slots.size() * 2, {0, Empty});
        for (std::size_t index = 0; index < m_spellings.size(); ++index) {
            const std::uint64_t hash = m_spellings[index].hash;
            std::size_t slot = hash & (m_slots.size() - 1);
            while (m_slots[slot].index != Empty)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = {std::uint32_t(hash >> 32), std::uint32_t(index)};
        }
    }

    std::vector<Spelling> m_spellings;
    std::vector<Slot> m_slots = std::vector<Slot>(1024, {0, Empty});
    QString m_text;
};

} // namespace

// What the variable scan finds in a run of lines. Whether the run starts inside PHP depends on
// how the lines before it end; until the first line that settles it (a "<?", or a "?>" on a line
// with a "$"), the run's lines are read as inside PHP and their names kept apart.
struct VariablesOfRun {
    Spellings ifInPhp; // the names of the unsettled first lines, read as inside PHP
    Spellings names; // the names of the lines after them
    bool settles = false;
    bool endsInPhp = false; // when a line settles it
};

struct DeclarationsOfRun {
    std::vector<DeclarationLine> lines; // the lines that passed the sift
};

VariablesPart variablesOfRun(const LineSource &lines, qsizetype first, qsizetype last)
{
    auto run = std::make_shared<VariablesOfRun>();
    QString rest;
    QString pattern;
    std::vector<qsizetype> dollars;
    bool settled = false;
    bool inPhp = false;
    for (qsizetype i = first; i < last; ++i) {
        const QStringView line = lines[i];
        const LineMarks marks = marksOf(line, dollars);
        settled = settled || marks.phpOpen;
        inPhp = inPhp || marks.phpOpen;
        // A "?>" on a line without "$" leaves the flag on.
        if (dollars.empty())
            continue;
        // Outside PHP the line gives nothing: its removals only touch the line itself.
        if (!settled)
            lineVariables(line, dollars, rest, pattern, [&](QStringView name) { run->ifInPhp.add(name); });
        else if (inPhp)
            lineVariables(line, dollars, rest, pattern, [&](QStringView name) { run->names.add(name); });
        if (marks.phpClose) {
            settled = true;
            inPhp = false;
        }
    }
    run->settles = settled;
    run->endsInPhp = inPhp;
    return run;
}

ScanResults mergeVariables(const std::vector<VariablesPart> &parts)
{
    // The first spelling of each name compared without regard to case, in the order met.
    ScanResults results;
    Spellings folded;
    QString key;
    const auto addAll = [&](const Spellings &names) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (const QStringView spelling = names.at(i); folded.add(caseFolded(spelling, key)))
                results.append(spelling.toString());
    };
    // A text starts outside PHP.
    bool inPhp = false;
    for (const VariablesPart &part : parts) {
        if (inPhp)
            addAll(part->ifInPhp);
        addAll(part->names);
        if (part->settles)
            inPhp = part->endsInPhp;
    }
    return results;
}

DeclarationsPart declarationsOfRun(const LineSource &lines, qsizetype first, qsizetype last, QStringView keyword)
{
    auto run = std::make_shared<DeclarationsOfRun>();
    const QString upper = asciiUpper(keyword);
    for (qsizetype i = first; i < last; ++i)
        if (const QStringView line = lines[i]; mayDeclare(line, upper))
            run->lines.push_back(prepareDeclarationLine(line, upper, i));
    return run;
}

ScanResults mergeDeclarations(const std::vector<DeclarationsPart> &parts, ChangedLines *changed)
{
    DeclarationPass pass;
    for (const DeclarationsPart &part : parts) {
        for (const DeclarationLine &line : part->lines) {
            const DeclarationPass::Closed closed = pass.step(line);
            if (!changed || (!line.isChanged && !closed.php && !closed.script))
                continue;
            QString text = line.text;
            if (closed.php)
                removeAll(text, PhpClose, 0);
            if (closed.script && containsExact(text, ScriptClose))
                removeAll(text, ScriptClose, 0);
            changed->insert(line.index, text);
        }
    }
    return pass.results;
}

namespace {

ScanResults variablesOfText(const LineSource &lines)
{
    const auto scan = [&](qsizetype first, qsizetype last) { return variablesOfRun(lines, first, last); };
    return mergeVariables(LineRuns<VariablesPart>::wholeText(lines.size(), scan));
}

ScanResults declarationsOfText(const LineSource &lines, QStringView keyword, ChangedLines *changed)
{
    const auto scan = [&](qsizetype first, qsizetype last) { return declarationsOfRun(lines, first, last, keyword); };
    return mergeDeclarations(LineRuns<DeclarationsPart>::wholeText(lines.size(), scan), changed);
}

} // namespace

QString ReplaceAll(const QString &text, QStringView pattern, QStringView replacement)
{
    if (text.isEmpty() || pattern.isEmpty())
        return text;
    qsizetype found = findExact(text, pattern);
    if (found < 0)
        return text;
    QString replaced;
    replaced.reserve(text.size());
    qsizetype from = 0;
    do {
        replaced += QStringView(text).mid(from, found - from);
        replaced += replacement;
        from = found + pattern.size();
        found = findExact(text, pattern, from);
    } while (found >= 0);
    replaced += QStringView(text).mid(from);
    return replaced;
}

ScanResults ScanVariables(const QStringList &lines)
{
    return variablesOfText(linesOf(lines));
}

ScanResults ScanVariables(const QList<QStringView> &lines)
{
    return variablesOfText(linesOf(lines));
}

ScanResults ScanVariables(const LineSource &lines)
{
    return variablesOfText(lines);
}

ScanResults ScanDeclarations(QStringList &lines, QStringView keyword)
{
    ChangedLines changed;
    const ScanResults results = declarationsOfText(linesOf(lines), keyword, &changed);
    for (auto line = changed.cbegin(); line != changed.cend(); ++line)
        lines[line.key()] = line.value();
    return results;
}

ScanResults DeclaredNames(const QList<QStringView> &lines, QStringView keyword, ChangedLines *changed)
{
    return declarationsOfText(linesOf(lines), keyword, changed);
}

ScanResults DeclaredNames(const LineSource &lines, QStringView keyword)
{
    return declarationsOfText(lines, keyword, nullptr);
}

namespace {

// The name's characters folded as QString's comparison without regard to case folds them, three
// bytes each, high byte first: a character at a time, the second half of a surrogate pair as the
// pair's code point.
void appendFoldedKey(std::string &bytes, QStringView name)
{
    char32_t last = 0;
    for (const QChar c : name) {
        const char32_t unit = c.unicode();
        const char32_t code = QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)
            ? QChar::surrogateToUcs4(char16_t(last), char16_t(unit))
            : unit;
        last = unit;
        const char32_t folded = code < 128 ? asciiLowerCase(char16_t(code)) : QChar::toCaseFolded(code);
        bytes += {char(folded >> 16), char(folded >> 8), char(folded)};
    }
}

} // namespace

ScanResults sortedWithoutCase(ScanResults names)
{
    // Each name is folded once, rather than in every comparison, into a key whose bytes compare
    // as the names compare without regard to case; the places of the keys are sorted, not the
    // names.
    std::string bytes;
    struct Key {
        std::size_t start;
        std::size_t size;
    };
    std::vector<Key> keys;
    keys.reserve(std::size_t(names.size()));
    bytes.reserve(std::size_t(std::accumulate(names.begin(), names.end(), qsizetype(0),
                                              [](qsizetype sum, const QString &name) { return sum + name.size(); }))
                  * 3);
    for (const QString &name : names) {
        keys.push_back({bytes.size(), std::size_t(name.size()) * 3});
        appendFoldedKey(bytes, name);
    }
    const auto keyOf = [&](std::size_t n) { return std::string_view(bytes).substr(keys[n].start, keys[n].size); };
    // Most comparisons are settled by the first eight bytes, compared as one number.
    struct Place {
        std::uint64_t head;
        std::size_t name;
    };
    std::vector<Place> order;
    order.reserve(keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) {
        unsigned char head[8] = {};
        keyOf(n).copy(reinterpret_cast<char *>(head), sizeof head);
        std::uint64_t value = 0;
        for (const unsigned char byte : head)
            value = value << 8 | byte;
        order.push_back({value, n});
    }
    std::stable_sort(order.begin(), order.end(), [&](const Place &a, const Place &b) {
        return a.head != b.head ? a.head < b.head : keyOf(a.name) < keyOf(b.name);
    });
    ScanResults sorted;
    sorted.reserve(names.size());
    for (const Place &place : order)
        sorted.append(std::move(names[qsizetype(place.name)]));
    return sorted;
}

QStringView trimmedBlanks(QStringView text)
{
    const auto blank = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString asciiUpper(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = asciiUpperChar(text[i]);
    return upper;
}

qsizetype indexOfAsciiNoCase(QStringView text, QStringView upperNeedle, qsizetype from)
{
    if (upperNeedle.isEmpty())
        return -1;
    const auto fold = [](QChar c) -> char16_t { return asciiLowerChar(c) != c ? 0x20 : 0; };
    return siftedFind(text, upperNeedle, from, fold(upperNeedle[0]), upperNeedle.size() >= 2 ? fold(upperNeedle[1]) : 0,
                      [&](qsizetype at) { return startsWithAsciiNoCase(text.sliced(at), upperNeedle); });
}
