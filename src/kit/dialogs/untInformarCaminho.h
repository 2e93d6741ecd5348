#pragma once
// The folder question of the database connection: a drop-down of the folders
// listed in caminho.txt of the shop folder, free text allowed.

#include <QString>
#include <QStringList>

class QWidget;

// Shows the dialog modally; `pasta` gets the typed or chosen text on "OK",
// the empty text on "Cancelar" or when the dialog is closed.
void InformarCaminho(const QString &titulo, const QString &mensagem, QString &pasta, QWidget *parent = nullptr);

// The lines of a caminho.txt in file order (an empty file gives one empty
// line, a missing one none). Latin-1 as the shop's Windows files are, unless
// the bytes are UTF-8.
QStringList LinhasCaminho(const QString &arquivo);
