#include "kit/impressao/PastaRelatorios.h"

#include "util/untBiblioteca.h"

#include <QDir>

QString PastaRelatorios()
{
    QString pasta = AllTrim(LerIni(ArquivoConfig(), QStringLiteral("RELATORIOS"), QStringLiteral("relatorio")));
    pasta.replace(u'\\', u'/');
    while (pasta.size() > 1 && pasta.endsWith(u'/'))
        pasta.chop(1);
    if (pasta.isEmpty())
        return PastaPrograma();
    // A relative folder is taken from the shop folder, as the old program's current folder was.
    return QDir::cleanPath(QDir(PastaPrograma()).filePath(pasta));
}

QString CaminhoRelatorio(const QString &arquivo)
{
    return QDir(PastaRelatorios()).filePath(arquivo);
}
