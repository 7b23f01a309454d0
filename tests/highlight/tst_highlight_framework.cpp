/*
 * Tests the machinery that highlighters share: the attribute list is kept sorted and free of
 * duplicate names, listeners are told about changes, colours are saved to and loaded from a
 * profile, the error handler can be swapped, and keywords are stored by hash. MemoryProfile keeps
 * the profile in memory, and ColourOnlyHighlighter only adds attributes. RaisedErrors collects the
 * messages that SynRaiseError raises while it lives. Keyword tests cover both hash chains and a
 * slot table built from the letterTables values.
 */
#include "ProfileFile.h"
#include "RaisedErrors.h"
#include "SynCustomHighlighter.h"
#include "SynHighlighterHashEntries.h"
#include "SynHighlighterHtml.h"
#include "SynHighlighterPHP.h"

#include <QMap>
#include <QtTest>

namespace {

// A profile file in memory, keys kept per section in insertion order.
class MemoryProfile : public ProfileFile
{
public:
    // Keys come back in the order they were first written, for sections whose name matches without
    // regard to case.
    QStringList SectionKeys(QStringView section) const override
    {
        QStringList keys;
        for (const auto &[s, k, v] : m_entries)
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                keys.append(k);
        return keys;
    }
    // Section and key both match without regard to case. The first match wins, and fallback is
    // returned when there is none.
    QString readString(QStringView section, QStringView key, const QString &fallback) const override
    {
        for (const auto &[s, k, v] : m_entries)
            if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
                return v;
        return fallback;
    }
    // An existing key is overwritten in place, so it keeps its position. Only a new key is
    // appended, which keeps lines() in first-write order.
    void writeString(QStringView section, QStringView key, const QString &value) override
    {
        for (auto &[s, k, v] : m_entries)
            if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0) {
                v = value;
                return;
            }
        m_entries.push_back({section.toString(), key.toString(), value});
    }
    // Lists every entry as "section:key=value" in insertion order, so tests can compare what a
    // save wrote, and in what order.
    QStringList lines() const
    {
        QStringList out;
        for (const auto &[s, k, v] : m_entries)
            out.append(s + u':' + k + u'=' + v);
        return out;
    }

private:
    struct Entry {
        QString section, key, value;
    };
    // A vector rather than a map keeps insertion order, and lookups scan it linearly.
    std::vector<Entry> m_entries;
};

// Three attributes added out of order, and no tokens: enough to test the shared machinery.
class ColourOnlyHighlighter : public SynCustomHighlighter
{
public:
    // The attributes are handed over in the given order. The tests expect AttriAt to return them
    // sorted by name without regard to case, and duplicates to be reported.
    explicit ColourOnlyHighlighter(const QStringList &names)
    {
        for (const QString &name : names)
            AddAttri(std::make_unique<SynHighlighterAttributes>(name));
        // Called once all attributes are in.
        ConnectAttributes();
    }
    // Searches for an exact, case-sensitive name and returns nullptr when none matches.
    SynHighlighterAttributes *find(const QString &name) const
    {
        for (int i = 0; i < AttriCount(); ++i)
            if (AttriAt(i)->AttriName() == name)
                return AttriAt(i);
        return nullptr;
    }
    SynHighlighterAttributes *StandardAttri(int) const override { return nullptr; }
    void BeginLine(QStringView, int) override { }
    void Advance() override { }
    // Every line is at its end at once, so a scan yields no tokens.
    bool AtLineEnd() const override { return true; }
    QStringView TokenText() const override { return {}; }
    SynHighlighterAttributes *TokenAttri() const override { return nullptr; }
    int TokenKindId() const override { return 0; }
    int TokenStart() const override { return 0; }
};

// Listed unsorted on purpose: the highlighter sorts them to Comment, Identifier, Reserved word,
// Symbol. PhpNames.mid(1) drops Symbol.
const QStringList PhpNames{"Symbol", "Comment", "Reserved word", "Identifier"};

} // namespace

class TestHighlightFramework : public QObject
{
    Q_OBJECT

private slots:
    void attributesAreSortedAndBounded();
    void attributeChangesNotifyOnlyWhenTheyDiffer();
    void unhookedListenersHearNothing();
    void wordBreaksAndIdentChars();
    void colourRoundTrip();
    void loadingAppliesOnlyPresentKeys_data();
    void loadingAppliesOnlyPresentKeys();
    void loadingIsFalseWhenASectionIsMissing();
    void sharedNamesTakeColoursFromAnotherHighlighter();
    void assignCopiesMatchingAttributes();
    void duplicateAttributesAreRaisedAndLeftOut_data();
    void duplicateAttributesAreRaisedAndLeftOut();
    void builtInHighlightersRaiseNothing();
    void errorHandlerCanBeReplacedAndRestored();

    void chainsOrderByLength();
    void duplicateKeywordIsRefused();
    void keywordWithNegativeHashIsRaised();
    void keywordListExpansion();
    void keywordSlots_data();
    void keywordSlots();
};

// The names come back sorted without regard to case, whatever case they were given in. Indexes
// below 0 or at AttriCount give null, not an error.
void TestHighlightFramework::attributesAreSortedAndBounded()
{
    ColourOnlyHighlighter h({"symbol", "Comment", "Reserved word", "identifier"});
    QCOMPARE(h.AttriCount(), 4);
    QStringList names;
    for (int i = 0; i < h.AttriCount(); ++i)
        names.append(h.AttriAt(i)->AttriName());
    QCOMPARE(names, QStringList({"Comment", "identifier", "Reserved word", "symbol"}));
    QVERIFY(!h.AttriAt(-1));
    QVERIFY(!h.AttriAt(h.AttriCount()));
}

void TestHighlightFramework::attributeChangesNotifyOnlyWhenTheyDiffer()
{
    ColourOnlyHighlighter h(PhpNames);
    int told = 0;
    h.HookAttriChange(this, [&] { ++told; });
    SynHighlighterAttributes *comment = h.find("Comment");
    QCOMPARE(comment->Foreground(), clNone);
    // Setting the value an attribute already has tells no one. Only the three real changes below
    // count.
    comment->SetForeground(clNone);
    QCOMPARE(told, 0);
    comment->SetForeground(0x008000);
    comment->SetBackground(0xFFFFFF);
    comment->SetStyle(fsItalic);
    // Repeating the same style is not a change, so told stays at 3.
    comment->SetStyle(fsItalic);
    QCOMPARE(told, 3);

    SynHighlighterAttributes copy(QStringLiteral("Other"));
    // Assign copies the name as well as the colours and style.
    copy.Assign(*comment);
    QCOMPARE(copy.AttriName(), QStringLiteral("Comment"));
    QCOMPARE(copy.Foreground(), SynColor(0x008000));
    QCOMPARE(copy.Style(), std::uint8_t(fsItalic));

    // The first call changes the highlighter and tells the hook, so told goes from 3 to 4. The
    // repeated call changes nothing.
    h.SetEnabled(false);
    h.SetEnabled(false);
    QCOMPARE(told, 4);
}

void TestHighlightFramework::unhookedListenersHearNothing()
{
    ColourOnlyHighlighter h(PhpNames);
    int first = 0, second = 0;
    h.HookAttriChange(&first, [&] { ++first; });
    h.HookAttriChange(&second, [&] { ++second; });
    // Hooks are removed by the object they were added with, so only the first listener stops
    // hearing.
    h.UnhookAttriChange(&first);
    h.find("Symbol")->SetStyle(fsBold);
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
}

void TestHighlightFramework::wordBreaksAndIdentChars()
{
    ColourOnlyHighlighter h(PhpNames);
    // The 22 break characters are exactly those in the literal below.
    QCOMPARE(h.WordBreaks().count(), 22);
    // Looping over a string literal also visits its terminating zero, which the if skips.
    for (char16_t c : u"!\"'()*+,-./:;=?[\\]^{|}")
        if (c)
            QVERIFY2(!h.IdentChars().contains(c), qPrintable(QString(QChar(c))));
    // Identifier characters include '$', digits and non-ASCII letters, as well as ASCII letters
    // and '_'.
    for (char16_t c : {u'a', u'Z', u'_', u'$', u'9', u'\u00e9', u'\u0416'})
        QVERIFY(h.IdentChars().contains(c));
    QVERIFY(!h.IdentChars().contains(u' '));
}

// Every attribute is saved as three keys and loaded into a second highlighter with the same names.
// Foreground, background and style must then match index by index.
void TestHighlightFramework::colourRoundTrip()
{
    ColourOnlyHighlighter saved(PhpNames);
    saved.find("Comment")->SetForeground(0x008000);
    saved.find("Comment")->SetStyle(fsBold | fsItalic);
    saved.find("Reserved word")->SetBackground(clSystemWindow);
    MemoryProfile file;
    QVERIFY(saved.SaveColorsToIni(file));
    // Sections are written in sorted attribute order, each with Background, Foreground and Style.
    // 0x008000 is written as 32768, and bold plus italic is written as style 3.
    QCOMPARE(file.lines().first(4),
             QStringList({"Comment:Background=536870911", "Comment:Foreground=32768", "Comment:Style=3",
                          "Identifier:Background=536870911"}));
    // A system colour is written as a negative decimal number.
    QCOMPARE(file.readString(u"Reserved word", u"Background", {}), QStringLiteral("-2147483643"));

    ColourOnlyHighlighter loaded(PhpNames);
    QVERIFY(loaded.LoadColorsFromIni(file));
    for (int i = 0; i < saved.AttriCount(); ++i) {
        QCOMPARE(loaded.AttriAt(i)->Foreground(), saved.AttriAt(i)->Foreground());
        QCOMPARE(loaded.AttriAt(i)->Background(), saved.AttriAt(i)->Background());
        QCOMPARE(loaded.AttriAt(i)->Style(), saved.AttriAt(i)->Style());
    }
}

// Each row writes a single key for Comment. The expected values show that only that key changes,
// and how a bad value is read.
void TestHighlightFramework::loadingAppliesOnlyPresentKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<uint>("background");
    QTest::addColumn<uint>("foreground");
    QTest::addColumn<int>("style");
    // The comment starts with foreground 0x0000FF, background none and bold.
    QTest::addRow("style 3: bold italic") << "Style"
                                          << "3" << uint(clNone) << 0x0000FFu << int(fsBold | fsItalic);
    // Only the low four bits of a style are kept: 16 & 15 is 0, which clears bold.
    QTest::addRow("style 16: cleared") << "Style"
                                       << "16" << uint(clNone) << 0x0000FFu << 0;
    // 31 & 15 is 15, so all four low style bits end up set.
    QTest::addRow("style 31: high bits ignored") << "Style"
                                                 << "31" << uint(clNone) << 0x0000FFu << 15;
    // A style that is not a number loads as 0.
    QTest::addRow("style not a number") << "Style"
                                        << "bold" << uint(clNone) << 0x0000FFu << 0;
    // A colour may be written in hex with a "0x" prefix.
    QTest::addRow("foreground hex") << "Foreground"
                                    << "0x800000" << uint(clNone) << 0x800000u << int(fsBold);
    // A foreground that is not a number becomes clSystemWindowText, not the value it had before.
    QTest::addRow("foreground not a number") << "Foreground"
                                             << "red" << uint(clNone) << uint(clSystemWindowText) << int(fsBold);
    // An empty or non-numeric background becomes clSystemWindow.
    QTest::addRow("background not a number") << "Background"
                                             << "" << uint(clSystemWindow) << 0x0000FFu << int(fsBold);
}

void TestHighlightFramework::loadingAppliesOnlyPresentKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(uint, background);
    QFETCH(uint, foreground);
    QFETCH(int, style);
    ColourOnlyHighlighter h(PhpNames);
    SynHighlighterAttributes *comment = h.find("Comment");
    comment->SetForeground(0x0000FF);
    comment->SetStyle(fsBold);
    MemoryProfile file;
    file.writeString(u"Comment", key, value);
    // The return value is not checked: the profile only has Comment, so the other sections are
    // missing.
    h.LoadColorsFromIni(file);
    QCOMPARE(comment->Background(), SynColor(background));
    QCOMPARE(comment->Foreground(), SynColor(foreground));
    QCOMPARE(int(comment->Style()), style);
}

void TestHighlightFramework::loadingIsFalseWhenASectionIsMissing()
{
    ColourOnlyHighlighter h(PhpNames);
    MemoryProfile file;
    // Writes style 1 (bold) for every section except Symbol.
    for (const QString &name : PhpNames.mid(1))
        file.writeString(name, u"Style", QStringLiteral("1"));
    // A missing section makes the load return false, but the sections that are present still
    // apply.
    QVERIFY(!h.LoadColorsFromIni(file));
    QCOMPARE(h.find("Comment")->Style(), std::uint8_t(fsBold)); // the others still load
    QCOMPARE(h.find("Symbol")->Style(), std::uint8_t(0));
}

void TestHighlightFramework::sharedNamesTakeColoursFromAnotherHighlighter()
{
    ColourOnlyHighlighter php(PhpNames + QStringList{"Variable"});
    php.find("Variable")->SetForeground(0x800080);
    php.find("Comment")->SetForeground(0x008000);
    MemoryProfile file;
    php.SaveColorsToIni(file);

    ColourOnlyHighlighter general({"Comment", "Preprocessor"});
    general.find("Preprocessor")->SetForeground(0x808000);
    // The profile has no Preprocessor section, so the load returns false. That attribute keeps its
    // own colour, while Comment takes the saved one.
    QVERIFY(!general.LoadColorsFromIni(file));
    QCOMPARE(general.find("Comment")->Foreground(), SynColor(0x008000));
    QCOMPARE(general.find("Preprocessor")->Foreground(), SynColor(0x808000));
}

void TestHighlightFramework::assignCopiesMatchingAttributes()
{
    ColourOnlyHighlighter source({"Comment", "String"});
    source.find("Comment")->SetForeground(0x00FF00);
    source.SetDefaultFilter(QStringLiteral("PHP Files (*.php)|*.php"));
    source.SetEnabled(false);
    ColourOnlyHighlighter target({"Comment", "Symbol"});
    // Assign copies colours only for names both highlighters have. It also copies the default
    // filter and the enabled state.
    target.Assign(source);
    QCOMPARE(target.find("Comment")->Foreground(), SynColor(0x00FF00));
    QCOMPARE(target.DefaultFilter(), source.DefaultFilter());
    QVERIFY(!target.Enabled());
}

// Names are compared without regard to case. Each later duplicate raises one message naming
// itself, and is not added.
void TestHighlightFramework::duplicateAttributesAreRaisedAndLeftOut_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("messages");
    QTest::addRow("unique names") << QStringList{"Symbol", "Comment"} << QStringList{"Comment", "Symbol"}
                                  << QStringList{};
    QTest::addRow("same name twice")
        << QStringList{"Comment", "Symbol", "Comment"} << QStringList{"Comment", "Symbol"}
        << QStringList{"Duplicate attribute name \"Comment\" in the <Unknown> highlighter: the second is not added"};
    QTest::addRow("names differing in case")
        << QStringList{"Comment", "COMMENT"} << QStringList{"Comment"}
        << QStringList{"Duplicate attribute name \"COMMENT\" in the <Unknown> highlighter: the second is not added"};
    QTest::addRow("each duplicate raised")
        << QStringList{"String", "string", "String"} << QStringList{"String"}
        << QStringList{"Duplicate attribute name \"string\" in the <Unknown> highlighter: the second is not added",
                       "Duplicate attribute name \"String\" in the <Unknown> highlighter: the second is not added"};
}

void TestHighlightFramework::duplicateAttributesAreRaisedAndLeftOut()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, messages);
    // The collector must exist before the highlighter is built, since duplicates are raised from
    // the constructor.
    RaisedErrors errors;
    ColourOnlyHighlighter h(added);
    QCOMPARE(errors.messages, messages);
    QStringList names;
    for (int i = 0; i < h.AttriCount(); ++i)
        names.append(h.AttriAt(i)->AttriName());
    QCOMPARE(names, listed);

    // The colour file still holds one section per attribute, and it reads back whole.
    MemoryProfile file;
    h.find(listed.first())->SetForeground(0x008000);
    QVERIFY(h.SaveColorsToIni(file));
    // Three lines per attribute: Background, Foreground and Style. A left-out duplicate adds no
    // section.
    QCOMPARE(file.lines().size(), 3 * listed.size());
    ColourOnlyHighlighter loaded(listed);
    QVERIFY(loaded.LoadColorsFromIni(file));
    QCOMPARE(loaded.find(listed.first())->Foreground(), SynColor(0x008000));
}

// The built-in PHP and HTML highlighters must build without raising any error.
void TestHighlightFramework::builtInHighlightersRaiseNothing()
{
    RaisedErrors errors;
    SynPHPSyn php;
    SynHTMLSyn html;
    QCOMPARE(errors.messages, QStringList());
    QVERIFY(php.AttriCount() > 0);
    QVERIFY(html.AttriCount() > 0);
}

void TestHighlightFramework::errorHandlerCanBeReplacedAndRestored()
{
    QStringList outer;
    // SetSynErrorHandler returns the handler it replaces, so the handler can be put back at the
    // end.
    const SynErrorHandler before =
        SetSynErrorHandler([&](SynErrorKind, const QString &message) { outer.append(message); });
    {
        // Within this scope the collector takes the messages. Once it ends, the lambda above gets
        // them again, as "second" shows.
        RaisedErrors inner;
        SynRaiseError(QStringLiteral("first"));
        QCOMPARE(inner.messages, QStringList({"first"}));
    }
    SynRaiseError(QStringLiteral("second"));
    QCOMPARE(outer, QStringList({"second"}));
    // An empty handler brings back the default, which logs.
    SetSynErrorHandler({});
    QTest::ignoreMessage(QtWarningMsg, "third");
    SynRaiseError(QStringLiteral("third"));
    // Restored so that the later tests run under the handler they started with.
    SetSynErrorHandler(before);
}

// Entries that share a hash are chained shortest keyword first, and keywords of equal length keep
// insertion order, as "as" and "or" do. Count covers every entry in every chain.
void TestHighlightFramework::chainsOrderByLength()
{
    SynHashEntryList list;
    list.Put(3, std::make_unique<SynHashEntry>(QStringLiteral("select"), 1));
    list.Put(3, std::make_unique<SynHashEntry>(QStringLiteral("as"), 2));
    list.Put(3, std::make_unique<SynHashEntry>(QStringLiteral("or"), 3));
    list.Put(3, std::make_unique<SynHashEntry>(QStringLiteral("from"), 4));
    QStringList chain;
    for (const SynHashEntry *e = list.Get(3); e; e = e->Next.get())
        chain.append(e->Keyword);
    QCOMPARE(chain, QStringList({"as", "or", "from", "select"}));
    QCOMPARE(list.Count(), 4);
    // An empty slot, a slot past the end and a negative slot all give null.
    QVERIFY(!list.Get(0));
    QVERIFY(!list.Get(4));
    QVERIFY(!list.Get(-1));
}

void TestHighlightFramework::duplicateKeywordIsRefused()
{
    SynHashEntryList list;
    list.Put(7, std::make_unique<SynHashEntry>(QStringLiteral("SELECT"), 1));
    try {
        // A keyword equal to a stored one without regard to case throws SynDuplicateKeyword. The
        // message names the stored keyword, not the new one.
        list.Put(7, std::make_unique<SynHashEntry>(QStringLiteral("select"), 1));
        QFAIL("a duplicate keyword was stored");
    } catch (const SynDuplicateKeyword &e) {
        QCOMPARE(e.message(), QStringLiteral("Keyword \"SELECT\" already in list"));
    }
    // The refused entry is not added to the chain.
    QCOMPARE(list.Get(7)->Next.get(), nullptr);
    try {
        list.Put(7, std::make_unique<SynHashEntry>(QStringLiteral("Select"), 1));
        QFAIL("a duplicate keyword was stored");
    } catch (const std::exception &e) {
        // An error that reaches a plain catch still says which keyword it was.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Keyword \"SELECT\" already in list"));
    }
}

void TestHighlightFramework::keywordWithNegativeHashIsRaised()
{
    RaisedErrors errors;
    SynHashEntryList list;
    // A negative hash raises a message through the error handler instead of throwing, and nothing
    // is stored.
    list.Put(-3, std::make_unique<SynHashEntry>(QStringLiteral("echo"), 1));
    QCOMPARE(errors.messages, QStringList({"Keyword \"echo\" has no place in the list: its hash -3 is negative"}));
    QCOMPARE(list.Count(), 0);
    list.Put(2, std::make_unique<SynHashEntry>(QStringLiteral("echo"), 1));
    QCOMPARE(list.Get(2)->Keyword, QStringLiteral("echo"));
}

void TestHighlightFramework::keywordListExpansion()
{
    QStringList added;
    const CharSet letters = CharSet::range('a', 'z') | CharSet::range('A', 'Z') | CharSet::of({'_'});
    // Words are runs of characters in letters. Spaces, commas, line breaks and the digits "12" all
    // separate or are skipped, and each word is reported with the given kind.
    EnumerateKeywords(5, u"  select,from\r\n  where_x 12 go", letters, [&](QStringView word, int kind) {
        added.append(word.toString() + u'/' + QString::number(kind));
    });
    QCOMPARE(added, QStringList({"select/5", "from/5", "where_x/5", "go/5"}));
    added.clear();
    // Empty text calls the callback zero times.
    EnumerateKeywords(5, u"", letters, [&](QStringView word, int) { added.append(word.toString()); });
    // A null callback is also accepted.
    EnumerateKeywords(5, u"a b", letters, {});
    QVERIFY(added.isEmpty());
}

namespace {

// Letters hash to 1..26 in both cases; digits share the value 0 and belong to the hash set.
const SynHashCharTables &letterTables()
{
    // Built once on the first call and shared by every keywordSlots row.
    static const SynHashCharTables tables = [] {
        SynHashCharTables t;
        for (int c = 'a'; c <= 'z'; ++c) {
            // In ASCII, c - 32 is the upper-case form of c, so both cases hash the same.
            t.inHash[c] = t.inHash[c - 32] = true;
            t.value[c] = t.value[c - 32] = c - 'a' + 1;
        }
        // Digits are in the hash set, but their value is left at 0.
        for (int c = '0'; c <= '9'; ++c)
            t.inHash[c] = true;
        return t;
    }();
    return tables;
}

} // namespace

// The hash of a word is the sum of its letter values; for example, echo is 5 + 3 + 8 + 15 = 31. A
// word matches a keyword only with the same hash and length.
void TestHighlightFramework::keywordSlots_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");
    QTest::addRow("keyword") << "echo" << 1;
    QTest::addRow("any case") << "EcHo" << 1;
    QTest::addRow("second in the slot") << "if" << 2; // "if" and "fi" share a hash
    QTest::addRow("first in the slot") << "fi" << 3;
    // "o" has the hash 15 of "if" and "fi", but differs in length, so it matches neither.
    QTest::addRow("same hash, other word") << "o" << 0; // o = 15, as f + i
    // Both digits have value 0, so "a1" and "a7" hash like "a0", and the rows expect them to match
    // it.
    QTest::addRow("digits match each other") << "a1" << 4;
    QTest::addRow("digit keyword hit by other digit") << "a7" << 4;
    QTest::addRow("longer word") << "echos" << 0;
    // Hashing stops at '(', which is not in the hash set, so only "if" is looked up.
    QTest::addRow("stops at non-hash character") << "if(x)" << 2;
    // Eight 'z' make 8 × 26 = 208, too large for the table, so there is no keyword to match.
    QTest::addRow("hash beyond the table") << "zzzzzzzz" << 0;
}

void TestHighlightFramework::keywordSlots()
{
    QFETCH(QString, word);
    QFETCH(int, kind);
    // Words that match no keyword expect 0, the value given as the last argument.
    const SynKeywordSlotTable table(letterTables(), {{u"echo", 1}, {u"fi", 3}, {u"if", 2}, {u"a0", 4}}, 0);
    QCOMPARE(table.KindOf(word), kind);
}

QTEST_GUILESS_MAIN(TestHighlightFramework)
#include "tst_highlight_framework.moc"
