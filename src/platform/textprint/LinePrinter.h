#pragma once
// A dot-matrix printer driven through the print system, as the old text
// printer component drove it: texts at columns of the current line, runs of
// one character, bold parts, line advances, page ejects, and centring on the
// print width. The lines are painted in a monospaced font at 10 characters
// per inch in condensed print (about 17 per inch) and 6 lines per inch on the
// printer of a name. LineCapture keeps the lines instead, for tests.
//
//   LineDocument doc;
//   doc.print(0, "PEDIDO"); doc.newLine();
//   doc.printRun(0, '-', 42, true); doc.newLine(2);
//   doc.eject();
//   const QString error = printLines(doc, printerName);   // "" when printed

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace qel::textprint {

struct BoldSpan {
    int start = 0;
    int length = 0;
    friend bool operator==(const BoldSpan &, const BoldSpan &) = default;
};

struct PrintedLine {
    QString text;
    QByteArray bold;         // one byte per character: 1 printed in bold
    bool ejectAfter = false; // the page is ejected after this line
    QList<BoldSpan> boldSpans() const;
};

class LineDocument {
public:
    // The component's print width in characters: what centred texts centre on.
    static constexpr int kPrintWidth = 51;

    explicit LineDocument(int printWidth = kPrintWidth);

    int printWidth() const { return m_printWidth; }

    // On the current line from `column` (0 = the first), over what was there.
    void print(int column, const QString &text, bool bold = false);
    void printRun(int column, QChar character, int count, bool bold = false);
    void printCentred(const QString &text, bool bold = false);
    // Moves down `count` lines (the first ends the current one).
    void newLine(int count = 1);
    // Ejects the page after the current line; printing goes on on a new one.
    void eject();

    // Every line down to the last one printed on or ejected (a line only
    // advanced to is not printed yet).
    QList<PrintedLine> lines() const;
    // The lines as text, bold parts between "**", an eject as a line "<FF>".
    QString dump() const;

private:
    PrintedLine &current();

    int m_printWidth;
    QList<PrintedLine> m_lines{PrintedLine{}}; // the last one is the current line
};

struct LinePrintOptions {
    QString documentName;
    bool printDialog = false; // the print dialog first (the printer preselected)
    bool progress = false;    // a progress window while the pages go out
};

// Prints the document on the printer of that name (an empty name: the
// default printer). A name no printer has is refused. Returns "" when
// printed, otherwise the message to show; nothing is printed then.
QString printLines(const LineDocument &document, const QString &printerName, const LinePrintOptions &options = {},
                   QWidget *parent = nullptr);

// While it lives, printLines keeps each document here instead of printing.
class LineCapture {
public:
    struct Job {
        QString printer;
        LineDocument document;
        LinePrintOptions options;
    };

    LineCapture();
    ~LineCapture();
    LineCapture(const LineCapture &) = delete;
    LineCapture &operator=(const LineCapture &) = delete;

    const QList<Job> &jobs() const { return m_jobs; }
    // printLines answers this message (nothing kept) while it is not empty.
    QString failWith;

private:
    friend QString printLines(const LineDocument &, const QString &, const LinePrintOptions &, QWidget *);
    QList<Job> m_jobs;
    LineCapture *m_previous = nullptr;
};

} // namespace qel::textprint
