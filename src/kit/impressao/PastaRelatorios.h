#pragma once
// Where the shop keeps its report templates: Config.ini [RELATORIOS]
// relatorio, read again at every print and every designer run (the shop edits
// it by hand while the program runs). An empty setting means the shop folder;
// a folder written with "\" works.

#include <QString>

QString PastaRelatorios();
// The template's path: the report folder joined with the file name.
QString CaminhoRelatorio(const QString &arquivo);
