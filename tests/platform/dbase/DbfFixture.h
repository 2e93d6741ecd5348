#pragma once
// dBase files built byte by byte for tests, as other programs write them.

#include <QByteArray>
#include <QList>
#include <QString>

namespace dbffixture {

struct Campo {
    QByteArray nome;
    char tipo;
    int largura;
    int decimais = 0;
};

// A table's bytes: header (version 0x03, the language-driver byte), the
// field descriptors, the records (each given whole, without its deletion
// flag; `apagados` marks which are deleted) and the end-of-file byte.
QByteArray tabela(const QList<Campo> &campos, const QList<QByteArray> &registros, quint8 idioma = 0x02,
                  const QList<bool> &apagados = {});

// The four bytes of a binary I field.
QByteArray inteiro(qint32 valor);
// A text field of the width, padded with blanks.
QByteArray texto(const QByteArray &bytes, int largura);
// A number right-justified in the width.
QByteArray numero(const QByteArray &texto, int largura);

bool gravar(const QString &arquivo, const QByteArray &bytes);

} // namespace dbffixture
