#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QIODevice;

// Text files are decoded as UTF-8 when they are valid UTF-8 and as Latin-1 otherwise, so every
// byte survives a read and write round trip; they are written back in the encoding they came in.
enum class TextEncoding { Utf8, Latin1 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// The mark some editors put before UTF-8 text.
inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

DecodedText decodeText(const QByteArray &bytes);
// What decodeText gives for the device's bytes from where it stands to its end, read and decoded
// a piece at a time: the bytes never need memory of their own. Nothing when reading fails.
std::optional<DecodedText> readDecodedText(QIODevice &device, qsizetype pieceBytes = 64 * 1024);
QByteArray encodeText(const QString &text, TextEncoding encoding);

inline bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The first CR or LF from p on, or end. Lines are short next to the text, so eight characters are
// looked at a time where the processor can.
inline const QChar *findLineEnd(const QChar *p, const QChar *end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf))));
        if (found != 0)
            return p + std::countr_zero(found) / 2;
    }
#endif
    return std::find_if(p, end, isLineEnd);
}

// Where the text after the line end at stop starts: a CR LF is one line end.
inline const QChar *afterLineEnd(const QChar *stop, const QChar *end)
{
    const QChar *next = stop + 1;
    return *stop == u'\r' && next != end && *next == u'\n' ? next + 1 : next;
}

// Calls visit(part, isLast) for every stretch of text between line ends (CR LF, a lone CR, a lone
// LF): always one more part than there are line ends. Answers the number of parts. The views
// point into text.
template <typename Visit>
qsizetype forEachPart(QStringView text, Visit visit)
{
    const QChar *p = text.begin();
    const QChar *end = text.end();
    qsizetype parts = 0;
    for (;;) {
        const QChar *stop = findLineEnd(p, end);
        ++parts;
        visit(QStringView(p, stop), stop == end);
        if (stop == end)
            return parts;
        p = afterLineEnd(stop, end);
    }
}

// Calls visit with every line of text: its parts, where a final line end adds no empty line.
template <typename Visit>
void forEachLine(QStringView text, Visit visit)
{
    forEachPart(text, [&visit](QStringView part, bool isLast) {
        if (!(isLast && part.isEmpty()))
            visit(part);
    });
}

QStringList splitLines(QStringView text);
