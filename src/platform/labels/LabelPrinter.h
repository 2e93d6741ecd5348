#pragma once
// A label printer driven in its own command language: PPLA, PPLB, ZPL II or
// EPL2. A label is built from texts and bar codes at positions given in the
// language's own units (dots for ZPL II, EPL2 and PPLB; the printer's unit
// for PPLA) and ended with print(copies, advance); the bytes of the whole run
// are kept in memory and sent to the port at once, so a run that fails a
// check sends nothing. The bytes chosen per language are written beside each
// emitter in LabelPrinter.cpp.
//
// Bar-code types are the codes the shop types: "1" Code 128, "2" Interleaved
// 2 of 5, "3" Code 39, "E80" EAN-8, "E30" EAN-13. Font numbers go out as one
// character: "0".."9", then "A" for 10, "B" for 11 ...

#include <QByteArray>
#include <QString>

#include <memory>

namespace qel::labels {

enum class Language { Ppla, Pplb, ZplII, Epl2 };

// The printer's resolution. Positions are never rescaled by it: they are
// sent in the language's units as given.
enum class Resolution { Dpi203, Dpi300, Dpi600 };

// Raised by the driver for a value the language cannot carry (a bar width
// outside its range, an unknown bar-code type, a font beyond "Z"); the text
// is the Portuguese message to show.
struct LabelError {
    QString message;
};

class LabelPrinter {
public:
    LabelPrinter(Language language, Resolution resolution, bool clearMemory);
    ~LabelPrinter();
    LabelPrinter(const LabelPrinter &) = delete;
    LabelPrinter &operator=(const LabelPrinter &) = delete;

    Language language() const;
    Resolution resolution() const;

    void text(int font, int hmul, int vmul, int y, int x, const QString &text);
    void barcode(const QString &type, int wide, int narrow, int y, int x, const QString &data, int height,
                 bool readable);
    // Ends the current label: printed `copies` times (at least 1), with the
    // advance (0: the printer's own).
    void print(int copies, int advance);

    // Every label ended so far, in the language's bytes.
    QByteArray bytes() const;

    // Whether the type code is one of the five.
    static bool knownBarcodeType(const QString &type);

    class Emitter;

private:
    std::unique_ptr<Emitter> m_emitter;
    Resolution m_resolution;
    QByteArray m_bytes;
    bool m_open = false;
};

// One character for a font number or a multiplier: 0-9, then A-Z.
char digitChar(int value);

} // namespace qel::labels
