#include "platform/labels/LabelPrinter.h"

namespace qel::labels {

char digitChar(int value)
{
    if (value >= 0 && value <= 9)
        return char('0' + value);
    if (value >= 10 && value < 36)
        return char('A' + value - 10);
    throw LabelError{QStringLiteral("O valor %1 não pode ser enviado à impressora de etiquetas.").arg(value)};
}

namespace {

enum class Tipo { Code128, Interleaved, Code39, Ean8, Ean13 };

Tipo tipoDe(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c == u"1") return Tipo::Code128;
    if (c == u"2") return Tipo::Interleaved;
    if (c == u"3") return Tipo::Code39;
    if (c == u"E80") return Tipo::Ean8;
    if (c == u"E30") return Tipo::Ean13;
    throw LabelError{QStringLiteral("Tipo de código de barras '%1' desconhecido.").arg(code.trimmed())};
}

void faixa(int valor, int minimo, int maximo, const QString &nome)
{
    if (valor < minimo || valor > maximo)
        throw LabelError{QStringLiteral("%1 da barra %2 fora do intervalo aceito pela impressora (%3 a %4).")
                             .arg(nome)
                             .arg(valor)
                             .arg(minimo)
                             .arg(maximo)};
}

void naoNegativo(int valor)
{
    if (valor < 0)
        throw LabelError{QStringLiteral("Posição %1 inválida para a impressora de etiquetas.").arg(valor)};
}

QByteArray n(int v)
{
    return QByteArray::number(v);
}

QByteArray zeros(int v, int largura)
{
    if (v < 0 || QByteArray::number(v).size() > largura)
        throw LabelError{QStringLiteral("O valor %1 não cabe no comando da impressora de etiquetas.").arg(v)};
    return QByteArray::number(v).rightJustified(largura, '0');
}

} // namespace

class LabelPrinter::Emitter {
public:
    virtual ~Emitter() = default;
    virtual Language language() const = 0;
    virtual QByteArray start(bool clearMemory) = 0;  // once, before the first label
    virtual QByteArray begin() = 0;                   // each label
    virtual QByteArray text(int font, int hmul, int vmul, int y, int x, const QString &text) = 0;
    virtual QByteArray barcode(Tipo type, int wide, int narrow, int y, int x, const QString &data, int height,
                               bool readable) = 0;
    virtual QByteArray end(int copies, int advance) = 0;
};

namespace {

// ZPL II: one format per label, "^XA" ... "^XZ"; positions in dots.
//   memory clear     ^XA^IDR:*.*^FS^XZ  (deletes what the printer keeps in RAM)
//   text             ^FOx,y^Af,h,w^FDtext^FS   f the font character, orientation N;
//                    h = 20 x vertical multiplier, w = 10 x horizontal one
//   bar code         ^FOx,y^BYnarrow,ratio,height then ^BC (Code 128), ^B2 (2 of 5),
//                    ^B3 (Code 39), ^B8 (EAN-8), ^BE (EAN-13), readable Y/N;
//                    narrow 1-10 dots, wide/narrow 2.0 to 3.0
//   copies, advance  ^LLadvance (the label length, when above 0), ^PQcopies, ^XZ
//   "^" and "~" start commands, so a text carries them as blanks.
class Zpl : public LabelPrinter::Emitter {
public:
    Language language() const override { return Language::ZplII; }
    QByteArray start(bool clearMemory) override
    {
        return clearMemory ? QByteArray("^XA^IDR:*.*^FS^XZ\n") : QByteArray();
    }
    QByteArray begin() override { return "^XA\n"; }
    static QByteArray dado(const QString &t)
    {
        QString s = t;
        s.replace(QLatin1Char('^'), QLatin1Char(' ')).replace(QLatin1Char('~'), QLatin1Char(' '));
        return s.toLatin1();
    }
    QByteArray text(int font, int hmul, int vmul, int y, int x, const QString &t) override
    {
        const QByteArray f(1, digitChar(font));
        return "^FO" + n(x) + ',' + n(y) + "^A" + f + "N," + n(20 * vmul) + ',' + n(10 * hmul) + "^FD" + dado(t)
            + "^FS\n";
    }
    QByteArray barcode(Tipo type, int wide, int narrow, int y, int x, const QString &data, int height,
                       bool readable) override
    {
        faixa(narrow, 1, 10, QStringLiteral("Largura fina"));
        faixa(wide, 2 * narrow, 3 * narrow, QStringLiteral("Largura larga"));
        const QByteArray ratio = QByteArray::number(double(wide) / narrow, 'f', 1);
        const QByteArray r = readable ? "Y" : "N";
        QByteArray cmd;
        switch (type) {
        case Tipo::Code128: cmd = "^BCN," + n(height) + ',' + r + ",N,N"; break;
        case Tipo::Interleaved: cmd = "^B2N," + n(height) + ',' + r + ",N,N"; break;
        case Tipo::Code39: cmd = "^B3N,N," + n(height) + ',' + r + ",N"; break;
        case Tipo::Ean8: cmd = "^B8N," + n(height) + ',' + r + ",N"; break;
        case Tipo::Ean13: cmd = "^BEN," + n(height) + ',' + r + ",N"; break;
        }
        return "^FO" + n(x) + ',' + n(y) + "^BY" + n(narrow) + ',' + ratio + ',' + n(height) + cmd + "^FD"
            + dado(data) + "^FS\n";
    }
    QByteArray end(int copies, int advance) override
    {
        QByteArray b;
        if (advance > 0)
            b += "^LL" + n(advance) + '\n';
        return b + "^PQ" + n(copies) + "\n^XZ\n";
    }
};

// EPL2, and PPLB, which reads the same commands; lines end with LF, positions in dots.
//   memory clear     FK"*" (deletes the stored forms)
//   each label       a blank line (ends any pending command), N (clears the image buffer),
//                    Qadvance,24 (label length and gap, when the advance is above 0),
//                    then its elements
//   text             Ax,y,0,f,hmul,vmul,N,"text"   f the font character
//   bar code         Bx,y,0,type,narrow,wide,height,B|N,"data"   type 1, 2, 3, E80, E30
//                    as typed; narrow 1-10 dots, wide 2-30
//   copies           Pcopies
//   a quote or backslash in a text goes as \" or \\.
class Epl : public LabelPrinter::Emitter {
public:
    explicit Epl(Language l) : m_language(l) {}
    Language language() const override { return m_language; }
    QByteArray start(bool clearMemory) override { return clearMemory ? QByteArray("FK\"*\"\n") : QByteArray(); }
    QByteArray begin() override { return {}; }
    static QByteArray aspas(const QString &t)
    {
        QString s = t;
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        s.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        return '"' + s.toLatin1() + '"';
    }
    QByteArray text(int font, int hmul, int vmul, int y, int x, const QString &t) override
    {
        m_corpo += "A" + n(x) + ',' + n(y) + ",0," + QByteArray(1, digitChar(font)) + ',' + n(hmul) + ','
            + n(vmul) + ",N," + aspas(t) + '\n';
        return {};
    }
    QByteArray barcode(Tipo type, int wide, int narrow, int y, int x, const QString &data, int height,
                       bool readable) override
    {
        faixa(narrow, 1, 10, QStringLiteral("Largura fina"));
        faixa(wide, 2, 30, QStringLiteral("Largura larga"));
        static const char *const tipos[] = {"1", "2", "3", "E80", "E30"};
        m_corpo += "B" + n(x) + ',' + n(y) + ",0," + tipos[int(type)] + ',' + n(narrow) + ',' + n(wide) + ','
            + n(height) + ',' + (readable ? "B" : "N") + ',' + aspas(data) + '\n';
        return {};
    }
    QByteArray end(int copies, int advance) override
    {
        QByteArray b = "\nN\n";
        if (advance > 0)
            b += "Q" + n(advance) + ",24\n";
        b += m_corpo + "P" + n(copies) + '\n';
        m_corpo.clear();
        return b;
    }

private:
    Language m_language;
    QByteArray m_corpo; // the label length comes before the elements
};

// PPLA (DPL-like): STX commands; in label format one record per element; lines end with CR.
//   memory clear     <STX>Q (clears the memory modules)
//   each label       <STX>f + 3-digit advance (form stop, when above 0), <STX>L, D11
//   text             1 f h v 000 yyyy xxxx text     f the font character, h v the
//                    multipliers as one character each
//   bar code         1 t w n hhh yyyy xxxx data     t: E Code 128, D 2 of 5, A Code 39,
//                    G EAN-8, F EAN-13 (lower case: no readable digits); w n the
//                    wide and narrow bars as one character each (0-9, A-O: up to 24)
//   copies           Qnnnn, then E
class Ppla : public LabelPrinter::Emitter {
public:
    Language language() const override { return Language::Ppla; }
    QByteArray start(bool clearMemory) override { return clearMemory ? QByteArray("\x02Q\r") : QByteArray(); }
    QByteArray begin() override { return {}; }
    static QByteArray linha(const QString &t)
    {
        QString s = t;
        s.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        return s.toLatin1();
    }
    QByteArray text(int font, int hmul, int vmul, int y, int x, const QString &t) override
    {
        m_corpo += "1" + QByteArray(1, digitChar(font)) + QByteArray(1, digitChar(hmul)) + QByteArray(1, digitChar(vmul))
            + "000" + zeros(y, 4) + zeros(x, 4) + linha(t) + '\r';
        return {};
    }
    QByteArray barcode(Tipo type, int wide, int narrow, int y, int x, const QString &data, int height,
                       bool readable) override
    {
        faixa(narrow, 1, 24, QStringLiteral("Largura fina"));
        faixa(wide, 1, 24, QStringLiteral("Largura larga"));
        static const char tipos[] = {'E', 'D', 'A', 'G', 'F'};
        char t = tipos[int(type)];
        if (!readable)
            t = char(t - 'A' + 'a');
        m_corpo += "1" + QByteArray(1, t) + QByteArray(1, digitChar(wide)) + QByteArray(1, digitChar(narrow))
            + zeros(height, 3) + zeros(y, 4) + zeros(x, 4) + linha(data) + '\r';
        return {};
    }
    QByteArray end(int copies, int advance) override
    {
        QByteArray b;
        if (advance > 0)
            b += "\x02" "f" + zeros(advance, 3) + '\r';
        b += "\x02L\rD11\r" + m_corpo + "Q" + zeros(copies, 4) + "\rE\r";
        m_corpo.clear();
        return b;
    }

private:
    QByteArray m_corpo; // PPLA's advance comes before the label's format
};

std::unique_ptr<LabelPrinter::Emitter> emissor(Language l)
{
    switch (l) {
    case Language::ZplII: return std::make_unique<Zpl>();
    case Language::Epl2:
    case Language::Pplb: return std::make_unique<Epl>(l);
    case Language::Ppla: break;
    }
    return std::make_unique<Ppla>();
}

} // namespace

LabelPrinter::LabelPrinter(Language language, Resolution resolution, bool clearMemory)
    : m_emitter(emissor(language))
    , m_resolution(resolution)
{
    m_bytes = m_emitter->start(clearMemory);
}

LabelPrinter::~LabelPrinter() = default;

Language LabelPrinter::language() const
{
    return m_emitter->language();
}

Resolution LabelPrinter::resolution() const
{
    return m_resolution;
}

bool LabelPrinter::knownBarcodeType(const QString &type)
{
    try {
        tipoDe(type);
        return true;
    } catch (const LabelError &) {
        return false;
    }
}

void LabelPrinter::text(int font, int hmul, int vmul, int y, int x, const QString &t)
{
    naoNegativo(x);
    naoNegativo(y);
    if (!m_open) {
        m_bytes += m_emitter->begin();
        m_open = true;
    }
    m_bytes += m_emitter->text(font, hmul, vmul, y, x, t);
}

void LabelPrinter::barcode(const QString &type, int wide, int narrow, int y, int x, const QString &data, int height,
                           bool readable)
{
    naoNegativo(x);
    naoNegativo(y);
    const Tipo tipo = tipoDe(type);
    if (!m_open) {
        m_bytes += m_emitter->begin();
        m_open = true;
    }
    m_bytes += m_emitter->barcode(tipo, wide, narrow, y, x, data, height, readable);
}

void LabelPrinter::print(int copies, int advance)
{
    if (copies < 1)
        throw LabelError{QStringLiteral("Número de cópias %1 inválido.").arg(copies)};
    if (!m_open)
        m_bytes += m_emitter->begin();
    m_open = false;
    m_bytes += m_emitter->end(copies, advance);
}

QByteArray LabelPrinter::bytes() const
{
    return m_bytes;
}

} // namespace qel::labels
