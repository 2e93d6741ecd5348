#pragma once
// Item tickets ("FICHA"): one per unit of each sale item not ticketed yet,
// for the shop's internal printer. Config.ini IMPRESSORA IMP_FICHA says
// where they go:
//   "LPTA"          the file FICHA.TXT in the shop folder, replaced each time;
//   "LPT1", "LPT2:" ... the port of that name (":" dropped; the device path is
//                   the [PORTAS] setting), as text;
//   anything else   the printer of that name (the default printer when none
//                   has it), one print job per ticket, drawn.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vendas {

struct ItemFicha {
    QString descricao;
    double valorUnitario = 0;
    double quantidade = 0;
};

// The quantity taken to the nearest whole number (halves to the even
// number) once brought to four decimals; zero or less prints none.
int quantidadeFichas(double quantidade);

enum class CanalFicha { Nenhum, Arquivo, Porta, Impressora };
struct DestinoFicha {
    CanalFicha canal = CanalFicha::Nenhum;
    QString nome; // the file's path, the port name or the printer name
};
DestinoFicha destinoFichas(const QString &impFicha);

// The text of every ticket of the items, for the port or the file.
QStringList linhasFichas(const QList<ItemFicha> &itens, const QString &fantasia, const QDateTime &agora);

// Prints the tickets; "" when done, otherwise the message to show (nothing
// counts as printed then).
QString imprimirFichas(const QList<ItemFicha> &itens, const QString &fantasia, const QString &impFicha,
                       const QDateTime &agora);

} // namespace vendas
