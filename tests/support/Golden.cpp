#include "support/Golden.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace golden {

QString esperado(const QString &caminho, const Trocas &trocas)
{
    QString texto = testenv::sourceText(caminho);
    for (auto t = trocas.cbegin(); t != trocas.cend(); ++t)
        texto.replace(u'{' + t.key() + u'}', t.value());
    return texto;
}

void gravarAtual(const QString &nome, const QString &texto)
{
    QFile arquivo(QDir(testenv::processTempDir()).filePath(nome));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(texto.toUtf8());
}

void comparar(const QString &texto, const QString &caminho, const Trocas &trocas)
{
    gravarAtual(QFileInfo(caminho).fileName(), texto);
    if (trocas.isEmpty() && qEnvironmentVariable("QEL_GRAVAR_ESPERADOS") == QLatin1String("1")) {
        QFile saida(testenv::sourcePath(caminho));
        QVERIFY2(saida.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(saida.fileName()));
        saida.write(texto.toUtf8());
        return;
    }
    testenv::compareLines(texto, esperado(caminho, trocas));
}

} // namespace golden
