/*
 * Implements the shared highlighter base: an attribute list kept sorted by name ignoring case, one
 * program-wide error handler, two listener lists, and colour load and save with one profile
 * section per attribute name. A concrete highlighter adds its attributes, then calls
 * ConnectAttributes so that any attribute's change runs AttriChanged, which calls every change
 * hook. Errors go through SynRaiseError to the handler held in a function-local static.
 */
#include "SynCustomHighlighter.h"

#include "CharClasses.h"
#include "ProfileFile.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace {

// Comparator for std::lower_bound, using the same case-blind order that AddAttri keeps.
bool nameBefore(const std::unique_ptr<SynHighlighterAttributes> &a, const QString &name)
{
    return a->AttriName().compare(name, Qt::CaseInsensitive) < 0;
}

constexpr char16_t KeyBackground[] = u"Background";
constexpr char16_t KeyForeground[] = u"Foreground";
constexpr char16_t KeyStyle[] = u"Style";

void logError(SynErrorKind, const QString &message)
{
    qWarning("%s", qUtf8Printable(message));
}

SynErrorHandler &errorHandler()
{
    // Created on first use, so it works whatever the order of static initialisation; it starts as
    // logError.
    static SynErrorHandler handler = logError;
    return handler;
}

} // namespace

SynErrorHandler SetSynErrorHandler(SynErrorHandler handler)
{
    // An empty handler is swapped for logError, so SynRaiseError never calls an empty function.
    return std::exchange(errorHandler(), handler ? std::move(handler) : SynErrorHandler(logError));
}

void SynRaiseError(const QString &message, SynErrorKind kind)
{
    errorHandler()(kind, message);
}

SynCustomHighlighter::SynCustomHighlighter() : m_wordBreaks(DefaultWordBreaks) { }

SynCustomHighlighter::~SynCustomHighlighter()
{
    // Moved out first, so a hook that calls UnhookDestroyed while the loop runs does not change
    // the list being walked.
    const Hooks hooks = std::move(m_destroyedHooks);
    for (const auto &hook : hooks)
        hook.second();
}

int SynCustomHighlighter::AttriCount() const
{
    return static_cast<int>(m_attributes.size());
}

SynHighlighterAttributes *SynCustomHighlighter::AttriAt(int index) const
{
    if (index < 0 || index >= AttriCount())
        return nullptr;
    return m_attributes[static_cast<size_t>(index)].get();
}

void SynCustomHighlighter::AddAttri(std::unique_ptr<SynHighlighterAttributes> attribute)
{
    const QString &name = attribute->AttriName();
    // Example: with "Comment" and "String" present, "number" lands before "String"; the names
    // differ, so it is inserted there and the order holds.
    const auto at = std::lower_bound(m_attributes.begin(), m_attributes.end(), name, nameBefore);
    if (at != m_attributes.end() && (*at)->AttriName().compare(name, Qt::CaseInsensitive) == 0) {
        // Both would share one section of the colour file; only the first is listed.
        SynRaiseError(QStringLiteral("Duplicate attribute name \"%1\" in the %2 highlighter: the second is not added")
                          .arg(name, LanguageTitle()));
        // Kept rather than dropped, so the raw pointer the other AddAttri returns stays valid.
        m_refusedAttributes.push_back(std::move(attribute));
        return;
    }
    m_attributes.insert(at, std::move(attribute));
}

SynHighlighterAttributes *SynCustomHighlighter::AddAttri(const QString &name, std::uint8_t style)
{
    auto attribute = std::make_unique<SynHighlighterAttributes>(name);
    attribute->SetStyle(style);
    // Taken before the move; it stays valid even if the attribute is refused.
    SynHighlighterAttributes *raw = attribute.get();
    AddAttri(std::move(attribute));
    return raw;
}

void SynCustomHighlighter::ConnectAttributes()
{
    // Attributes refused as duplicates get no callback.
    for (const auto &attribute : m_attributes)
        attribute->SetOnAttriChange([this] { AttriChanged(); });
}

CharSet SynCustomHighlighter::WordChars() const
{
    return CharSet::range(33, 255);
}

void SynCustomHighlighter::SetEnabled(bool enabled)
{
    // An unchanged value returns early, so listeners hear only real changes.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    AttriChanged();
}

void SynCustomHighlighter::ScanToLineEnd()
{
    // Ends only when Advance reaches the end-of-line token.
    while (!AtLineEnd())
        Advance();
}

void SynCustomHighlighter::AttriChanged()
{
    // A listener may unhook itself while being told; walk a copy.
    const auto hooks = m_hooks;
    for (const auto &hook : hooks)
        hook.second();
}

void SynCustomHighlighter::HookAttriChange(const void *listener, std::function<void()> handler)
{
    m_hooks.emplace_back(listener, std::move(handler));
}

void SynCustomHighlighter::UnhookAttriChange(const void *listener)
{
    // Removes every hook of that listener, so a listener registered twice goes in one call.
    std::erase_if(m_hooks, [listener](const auto &hook) { return hook.first == listener; });
}

void SynCustomHighlighter::HookDestroyed(const void *listener, std::function<void()> handler)
{
    m_destroyedHooks.emplace_back(listener, std::move(handler));
}

void SynCustomHighlighter::UnhookDestroyed(const void *listener)
{
    std::erase_if(m_destroyedHooks, [listener](const auto &hook) { return hook.first == listener; });
}

bool SynCustomHighlighter::LoadColorsFromIni(const ProfileFile &file)
{
    bool everyAttribute = true;
    for (const auto &attribute : m_attributes) {
        const QString &section = attribute->AttriName();
        const QStringList keys = file.SectionKeys(section);
        // A section with no keys counts as missing: that attribute keeps its values and the result
        // becomes false, but the remaining attributes are still read.
        if (keys.isEmpty()) {
            everyAttribute = false;
            continue;
        }
        // Keys are matched ignoring case, and each value is set only when its key is present.
        const auto has = [&keys](QStringView key) { return keys.contains(key, Qt::CaseInsensitive); };
        if (has(KeyBackground))
            attribute->SetBackground(
                static_cast<SynColor>(file.readInteger(section, KeyBackground, int(clSystemWindow))));
        if (has(KeyForeground))
            attribute->SetForeground(
                static_cast<SynColor>(file.readInteger(section, KeyForeground, int(clSystemWindowText))));
        if (has(KeyStyle))
            attribute->SetStyle(static_cast<std::uint8_t>(file.readInteger(section, KeyStyle, 0) & 0x0F));
    }
    return everyAttribute;
}

bool SynCustomHighlighter::SaveColorsToIni(ProfileFile &file) const
{
    for (const auto &attribute : m_attributes) {
        const QString &section = attribute->AttriName();
        file.writeInteger(section, KeyBackground, static_cast<int>(attribute->Background()));
        file.writeInteger(section, KeyForeground, static_cast<int>(attribute->Foreground()));
        file.writeInteger(section, KeyStyle, attribute->Style());
    }
    return true;
}

void SynCustomHighlighter::Assign(const SynCustomHighlighter &other)
{
    for (const auto &own : m_attributes) {
        // The search matches names ignoring case; attributes the other lacks keep their values.
        const auto match = std::find_if(other.m_attributes.begin(), other.m_attributes.end(), [&](const auto &a) {
            return a->AttriName().compare(own->AttriName(), Qt::CaseInsensitive) == 0;
        });
        if (match != other.m_attributes.end())
            own->Assign(**match);
    }
    m_wordBreaks = other.m_wordBreaks;
    m_defaultFilter = other.m_defaultFilter;
    // Notifies listeners only if Enabled actually changes.
    SetEnabled(other.m_enabled);
}

CharSet LatinWordChars()
{
    // Latin-1 letters 192 to 255, without 215 and 247, the multiplication and division signs.
    return CharSet::range('0', '9') | CharSet::range('A', 'Z') | CharSet::of({'_'}) | CharSet::range('a', 'z')
        | (CharSet::range(192, 255) - CharSet::of({215, 247}));
}
