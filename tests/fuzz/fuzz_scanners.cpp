// The line scanners of the Code Explorer, the function and class lists and the variables picker:
// any lines scan, the forms that take the lines differently find the same names, and so do scans
// of the lines in short runs, their parts merged.
#include "FuzzSupport.h"
#include "LineRuns.h"
#include "Scanners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = inputLines(data, size);
    QList<QStringView> views;
    for (const QString &line : lines)
        views.append(line);
    const LineSource source = linesOf(lines);

    const ScanResults variables = ScanVariables(lines);
    FUZZ_CHECK(ScanVariables(views) == variables);
    FUZZ_CHECK(ScanVariables(source) == variables);
    for (const QString &name : variables)
        FUZZ_CHECK(!name.isEmpty());
    for (qsizetype runLines = 1; runLines <= 3; ++runLines) {
        FUZZ_CHECK(mergeVariables(LineRuns<VariablesPart>::wholeText(
                       lines.size(),
                       [&](qsizetype first, qsizetype last) { return variablesOfRun(source, first, last); }, runLines))
                   == variables);
    }

    for (const QStringView keyword : {QStringView(u"function"), QStringView(u"class")}) {
        QStringList copy = lines;
        const ScanResults declared = ScanDeclarations(copy, keyword);
        ChangedLines changed;
        FUZZ_CHECK(DeclaredNames(views, keyword, &changed) == declared);
        FUZZ_CHECK(DeclaredNames(source, keyword) == declared);
        for (qsizetype runLines = 1; runLines <= 3; ++runLines) {
            const auto scan = [&](qsizetype first, qsizetype last) {
                return declarationsOfRun(source, first, last, keyword);
            };
            FUZZ_CHECK(mergeDeclarations(LineRuns<DeclarationsPart>::wholeText(lines.size(), scan, runLines))
                       == declared);
        }
        // The lines the scan changed are those ScanDeclarations left changed in its copy.
        for (qsizetype i = 0; i < lines.size(); ++i)
            FUZZ_CHECK(changed.value(i, lines[i]) == copy[i]);
        sortedWithoutCase(declared);
    }
    return 0;
}
