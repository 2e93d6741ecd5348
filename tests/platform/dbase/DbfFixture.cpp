/*
 * Builds dBase table images in memory and writes them to disk, so tests can feed a reader bytes
 * that its own writer did not produce. tabela lays out header, descriptors, records and end byte,
 * taking each record as one ready block; inteiro, texto and numero encode the fields a caller
 * joins into that block. Integers go in low byte first through le16 and le32.
 */
#include "DbfFixture.h"

#include <QFile>

namespace dbffixture {

namespace {

void le16(QByteArray &b, int pos, int v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char((v >> 8) & 0xFF);
}

void le32(QByteArray &b, int pos, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray tabela(const QList<Campo> &campos, const QList<QByteArray> &registros, quint8 idioma,
                  const QList<bool> &apagados)
{
    // Starts at 1 for the deletion flag: fields of 4, 20, 10, 8 and 1 bytes give a record length
    // of 44.
    int largura = 1;
    for (const Campo &c : campos)
        largura += c.largura;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = char(126);
    b[2] = 1;
    b[3] = 5;
    le32(b, 4, registros.size());
    le16(b, 8, 32 + 32 * int(campos.size()) + 1);
    le16(b, 10, largura);
    b[29] = char(idioma);
    for (const Campo &c : campos) {
        QByteArray d(32, '\0');
        for (int i = 0; i < c.nome.size() && i < 11; ++i)
            d[i] = c.nome.at(i);
        d[11] = c.tipo;
        d[16] = char(c.largura);
        d[17] = char(c.decimais);
        b += d;
    }
    b += '\x0D';
    for (int i = 0; i < registros.size(); ++i) {
        b += (i < apagados.size() && apagados.at(i)) ? '*' : ' ';
        QByteArray r = registros.at(i);
        // Pads or cuts to the declared length, so the next record starts where the header says.
        r = r.leftJustified(largura - 1, ' ', true);
        b += r;
    }
    b += '\x1A';
    return b;
}

QByteArray inteiro(qint32 valor)
{
    QByteArray b(4, '\0');
    le32(b, 0, valor);
    return b;
}

QByteArray texto(const QByteArray &bytes, int largura)
{
    return bytes.leftJustified(largura, ' ', true);
}

QByteArray numero(const QByteArray &texto, int largura)
{
    return texto.rightJustified(largura, ' ', true);
}

bool gravar(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace dbffixture
