#include "ProjectSearch.h"

#include "SynEditSearch.h"
#include "TextEncoding.h"

#include <QRegularExpression>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <array>

namespace {

// So that a match inside a minified line shows with what stands around it.
constexpr int ExcerptBefore = 60;
constexpr int ExcerptLength = 200;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The line from its first non-blank (or from the match, when it starts among the blanks), tabs
// as single blanks: indented lines would otherwise push the match out of the column.
ProjectMatch matchAt(int file, int line, QStringView text, qsizetype start, qsizetype length)
{
    const qsizetype firstNonBlank = std::find_if_not(text.begin(), text.begin() + start, isBlank) - text.begin();
    const qsizetype from = std::max(firstNonBlank, start - ExcerptBefore);
    QString excerpt = text.mid(from, std::max<qsizetype>(ExcerptLength, start - from + length)).toString();
    excerpt.replace(u'\t', u' ');
    return {file, line, int(start + 1), int(length), std::move(excerpt), int(start - from)};
}

// Walks forward through a text's lines, as forEachLine parts them, to tell which line a
// position lies in. A position inside a line end belongs to the line before it.
class LineCursor
{
public:
    explicit LineCursor(QStringView text) : m_text(text), m_end(findLineEnd(text.begin(), text.end())) { }

    void moveTo(qsizetype position)
    {
        const QChar *target = m_text.begin() + position;
        while (m_end != m_text.end() && afterLineEnd(m_end, m_text.end()) <= target) {
            m_start = afterLineEnd(m_end, m_text.end());
            m_end = findLineEnd(m_start, m_text.end());
            ++m_number;
        }
    }

    int number() const { return m_number; }
    qsizetype start() const { return m_start - m_text.begin(); }
    qsizetype end() const { return m_end - m_text.begin(); }
    QStringView line() const { return QStringView(m_start, m_end); }
    bool isLast() const { return m_end == m_text.end(); }
    qsizetype nextStart() const { return afterLineEnd(m_end, m_text.end()) - m_text.begin(); }

private:
    QStringView m_text;
    const QChar *m_start = m_text.begin();
    const QChar *m_end;
    int m_number = 1;
};

struct FileText {
    int file;
    QStringView text;
};

// What can see past a line end without taking it into the match, or depends on where the
// searched text begins or ends: a pattern with one of these is run line by line, as the whole
// text could give other matches. Escaped look-alikes only cost that speed.
bool mayLookPastLineEnds(const QString &pattern)
{
    // clang-format off
    static constexpr std::array<const char *, 15> markers = {
        "(?=", "(?!", "(?<=", "(?<!", "(?>", "(*",   // lookaround, atomic groups, verbs
        "*+", "++", "?+", "}+",                      // possessive quantifiers
        "\\A", "\\z", "\\Z", "\\G", "\\K",          // the subject's ends, a match start set apart
    };
    // clang-format on
    return std::any_of(markers.begin(), markers.end(),
                       [&](const char *marker) { return pattern.contains(QLatin1String(marker)); });
}

class ExpressionSearch
{
public:
    explicit ExpressionSearch(const ProjectQuery &query) : m_wholeText(!mayLookPastLineEnds(query.text))
    {
        QString pattern = query.text;
        // Whole words: no letter, digit or "_" right before or after the match.
        if (query.wholeWord)
            pattern = QStringLiteral("(?<![\\p{L}\\p{N}_])(?:") + pattern + QStringLiteral(")(?![\\p{L}\\p{N}_])");
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (!query.matchCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        // "^" and "$" at every line end a line search knows (CR LF, a lone CR or LF); on a single
        // line they mean what they always did.
        if (m_wholeText) {
            pattern.prepend(QLatin1String("(*ANYCRLF)"));
            options |= QRegularExpression::MultilineOption;
        }
        m_expression = QRegularExpression(pattern, options);
    }

    QString error() const { return m_expression.isValid() ? QString() : m_expression.errorString(); }

    void search(const FileText &file, QList<ProjectMatch> &found) const
    {
        if (m_wholeText) {
            searchWholeText(file, found);
            return;
        }
        int line = 0;
        forEachLine(file.text, [&](QStringView text) { searchLine(file.file, ++line, text, found); });
    }

private:
    void searchLine(int file, int line, QStringView text, QList<ProjectMatch> &found) const
    {
        for (auto it = m_expression.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // An empty match marks nothing a user could see.
            if (match.capturedLength() > 0)
                found.append(matchAt(file, line, text, match.capturedStart(), match.capturedLength()));
        }
    }

    // One run over the text finds what a run over each line would; a match that takes in a line
    // end, which a line never holds, has its line searched alone and the run goes on after it.
    void searchWholeText(const FileText &file, QList<ProjectMatch> &found) const
    {
        LineCursor lines(file.text);
        for (auto it = m_expression.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedLength() == 0)
                continue;
            lines.moveTo(match.capturedStart());
            if (match.capturedEnd() <= lines.end()) {
                found.append(matchAt(file.file, lines.number(), lines.line(), match.capturedStart() - lines.start(),
                                     match.capturedLength()));
                continue;
            }
            while (!found.isEmpty() && found.last().file == file.file && found.last().line == lines.number())
                found.removeLast();
            searchLine(file.file, lines.number(), lines.line(), found);
            if (lines.isLast())
                break;
            it = m_expression.globalMatch(file.text, lines.nextStart());
        }
    }

    bool m_wholeText;
    QRegularExpression m_expression;
};

// Plain text never spans lines, so the whole text is searched at once; a pattern holding a line
// end matches no line.
class PlainSearch
{
public:
    explicit PlainSearch(const ProjectQuery &query)
        : m_length(query.text.size()),
          m_matchesNothing(std::any_of(query.text.begin(), query.text.end(), isLineEnd))
    {
        m_engine.SetSensitive(query.matchCase);
        m_engine.SetWhole(query.wholeWord);
        m_engine.SetPattern(query.text);
    }

    void search(const FileText &file, QList<ProjectMatch> &found)
    {
        if (m_matchesNothing)
            return;
        LineCursor lines(file.text);
        for (int column = m_engine.FindFirstMatch(file.text); column > 0; column = m_engine.FindNextMatch()) {
            lines.moveTo(column - 1);
            found.append(matchAt(file.file, lines.number(), lines.line(), column - 1 - lines.start(), m_length));
        }
    }

private:
    TSynEditSearch m_engine;
    qsizetype m_length;
    bool m_matchesNothing;
};

// The files in runs of about equal text, a few per processor so that one long file does not
// leave the others idle.
QList<QList<FileText>> runsOf(const FileTable &files)
{
    qsizetype total = 0;
    for (const ProjectFile &file : files)
        total += file.Text.size();
    const qsizetype runLength = total / (4 * std::max(1, QThread::idealThreadCount())) + 1;
    QList<QList<FileText>> runs(1);
    qsizetype length = 0;
    for (int i = 0; i < files.size(); ++i) {
        if (length >= runLength) {
            runs.append(QList<FileText>());
            length = 0;
        }
        runs.last().append({i, files[i].Text});
        length += files[i].Text.size();
    }
    return runs;
}

// The runs on every processor, each with a search of its own (neither kind may be shared between
// threads), their matches in the order of the files.
template <typename Search>
QList<ProjectMatch> searchRuns(const FileTable &files, const ProjectQuery &query)
{
    const auto searchRun = [&query](const QList<FileText> &run) {
        Search search(query);
        QList<ProjectMatch> found;
        for (const FileText &file : run)
            search.search(file, found);
        return found;
    };
    QList<ProjectMatch> matches;
    for (const QList<ProjectMatch> &found : QtConcurrent::blockingMapped(runsOf(files), searchRun))
        matches.append(found);
    return matches;
}

} // namespace

ProjectSearchResult searchProject(const FileTable &files, const ProjectQuery &query)
{
    ProjectSearchResult result;
    if (query.text.isEmpty())
        return result;
    if (!query.regularExpression) {
        result.matches = searchRuns<PlainSearch>(files, query);
        return result;
    }
    result.error = ExpressionSearch(query).error();
    if (result.error.isEmpty())
        result.matches = searchRuns<ExpressionSearch>(files, query);
    return result;
}
