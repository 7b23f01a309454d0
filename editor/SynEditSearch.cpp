/*
 * Finds a pattern in a line by skipping through it: a table built from the pattern says how far
 * the window may jump, judged by the character just past it, and a candidate is confirmed by
 * comparing the rest of the pattern and, in whole-word mode, the characters around it. Pattern and
 * text both pass through translate, so the case setting acts on both sides alike. FindFirstMatch
 * must come before FindNextMatch, because it rebuilds the table when needed and resets the window.
 * Each later call starts the window just after the previous match, so matches never overlap.
 * FindAllInLine gathers the 1-based start columns in ascending order, and ShiftResults relies on
 * that order.
 */
#include "SynEditSearch.h"

#include "SynCustomHighlighter.h"

namespace {

// The first 256 characters through the case setting: identity, or each one's lower-case form.
struct TranslateTable {
    // Only the first 256 codes are tabled; wider characters go through translateWide.
    std::array<char16_t, 256> folded{};
    std::array<char16_t, 256> same{};
    TranslateTable()
    {
        for (int c = 0; c < 256; ++c) {
            same[c] = char16_t(c);
            folded[c] = QChar(c).toLower().unicode();
        }
    }
};

const TranslateTable &translateTable()
{
    static const TranslateTable table;
    return table;
}

} // namespace

// Starts case-insensitive, matching the default of the sensitivity flag that SetSensitive compares
// against.
TSynEditSearch::TSynEditSearch() : m_translate(&translateTable().folded) { }

void TSynEditSearch::SetPattern(const QString &pattern)
{
    if (pattern != m_pattern)
        m_tableValid = false;
    m_pattern = pattern;
    // The match count belongs to one pattern, so a new pattern restarts it even when the text is
    // unchanged.
    m_count = 0;
}

void TSynEditSearch::SetSensitive(bool sensitive)
{
    if (sensitive != m_sensitive)
        m_tableValid = false;
    m_sensitive = sensitive;
    m_translate = sensitive ? &translateTable().same : &translateTable().folded;
}

char16_t TSynEditSearch::translateWide(QChar c) const
{
    return m_sensitive ? c.unicode() : c.toCaseFolded().unicode();
}

int TSynEditSearch::shiftOf(char16_t translated) const
{
    if (translated < 256)
        return m_shift[translated];
    // A character absent from the pattern lets the window jump past it entirely, by the pattern's
    // length plus one.
    return m_wideShift.value(translated, int(m_pattern.size()) + 1);
}

// Letters, digits and "_" make words; everything else parts them.
bool TSynEditSearch::isDelimiter(QChar c)
{
    return !(c.isLetterOrNumber() || c == u'_');
}

void TSynEditSearch::buildShiftTable()
{
    const int m = int(m_pattern.size());
    m_translatedPattern.resize(m);
    for (int i = 0; i < m; ++i)
        m_translatedPattern[i] = QChar(translate(m_pattern[i]));
    // Each entry is the distance from that character's last place in the pattern to just past the
    // pattern's end. For "abc" that gives a=3, b=2, c=1, and 4 for any other character.
    m_shift.fill(m + 1);
    m_wideShift.clear();
    // Later positions overwrite earlier ones: a character's entry reflects its last occurrence.
    for (int i = 0; i < m; ++i) {
        const char16_t c = m_translatedPattern[i].unicode();
        if (c < 256)
            m_shift[c] = m - i;
        else
            m_wideShift[c] = m - i;
    }
    // m_lookAt is how far the window moves after a failed candidate: the distance back to the
    // previous copy of the last character, or m if there is none. For "aba" it is 2.
    const QChar last = m_translatedPattern[m - 1];
    m_lookAt = m;
    for (int k = 1; k < m; ++k)
        if (m_translatedPattern[m - 1 - k] == last) {
            m_lookAt = k;
            break;
        }
    m_tableValid = m_lookAt == m;
    m_builtPattern = m_pattern;
    m_builtSensitive = m_sensitive;
}

int TSynEditSearch::FindAllInLine(QStringView line)
{
    m_results.clear();
    // FindNextMatch returns 0 when nothing more is found, so a 1-based column greater than 0
    // always means a hit.
    for (int column = FindFirstMatch(line); column > 0; column = FindNextMatch())
        m_results.append(column);
    return int(m_results.size());
}

int TSynEditSearch::FindFirstMatch(QStringView text)
{
    // An empty pattern raises an error and returns 0, which callers also read as no match.
    if (m_pattern.isEmpty()) {
        SynRaiseError(QStringLiteral("Pattern is empty"), SynErrorKind::EmptyPattern);
        return 0;
    }
    // A table the rule calls stale would come out the same unless the pattern or the case
    // setting changed since it was built, so only then is it built again.
    if (!m_tableValid && (m_builtPattern != m_pattern || m_builtSensitive != m_sensitive))
        buildShiftTable();
    m_text = text;
    if (text.size() < m_pattern.size())
        return 0;
    // Starting at -1 makes the first FindNextMatch put the window's end at index m - 1, which
    // covers the first m characters.
    m_run = -1;
    return FindNextMatch();
}

int TSynEditSearch::FindNextMatch()
{
    const qsizetype m = m_pattern.size();
    const qsizetype n = m_text.size();
    const QChar last = m_translatedPattern[m - 1];
    // The character just past the end of the text counts as code 0.
    const auto after = [&](qsizetype r) { return r + 1 < n ? translate(m_text[r + 1]) : char16_t(0); };
    // Traced with pattern "abc" and text "xxabc": the run starts at 2, where 'a' is not 'c'; the
    // next character 'b' shifts it by 2 to index 4. There 'c' matches, the start is 2, "ab"
    // agrees, and the result is column 3.
    m_run += m;
    while (m_run < n) {
        if (translate(m_text[m_run]) != last) {
            m_run += shiftOf(after(m_run));
            continue;
        }
        const qsizetype start = m_run - m + 1;
        bool match = true;
        for (qsizetype i = 0; i < m - 1 && match; ++i)
            match = translate(m_text[start + i]) == m_translatedPattern[i];
        if (match && m_whole)
            match =
                (start == 0 || isDelimiter(m_text[start - 1])) && (m_run + 1 == n || isDelimiter(m_text[m_run + 1]));
        if (match) {
            ++m_count;
            return int(start + 1);
        }
        // After a failed candidate, the window first moves to the previous copy of the last
        // character, then by the shift of the character now under it.
        m_run += m_lookAt;
        if (m_run >= n)
            break;
        m_run += shiftOf(translate(m_text[m_run])) - 1;
    }
    return 0;
}

void TSynEditSearch::ShiftResults(int first, int delta)
{
    // Walks back from the end and stops at the first result at or before first. This relies on the
    // ascending order. With {3, 10, 20}, ShiftResults(5, 2) gives {3, 8, 18}.
    for (qsizetype i = m_results.size() - 1; i >= 0 && m_results[i] > first; --i)
        m_results[i] -= delta;
}
