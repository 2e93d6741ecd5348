#pragma once
// The sale receipt as text for dot-matrix printers (printout kind "0"
// without the 80 mm page layout), built from the rows of the sale's query in
// its kind "0" form (items by description, the street and the state as they
// are). The header lines read the first row. Two channels:
// - the port ("LPT1" exactly): condensed print (byte 15), then the lines,
//   each ended by CR LF, in Latin-1; a full layout of 48 columns or, with
//   cupom_simples, a short one;
// - any other printer name: the lines of the text printer (42 columns).

#include "kit/documento/LinhasImpressao.h"
#include "platform/textprint/LinePrinter.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace vendas {

struct DadosCupom {
    const documento::LinhasImpressao *linhas = nullptr;
    QString formaPagamento1; // descriptions; "" prints no payment line
    QString formaPagamento2;
    QDate hoje;              // the date of printing
};

QStringList linhasCupomPorta(const DadosCupom &dados, bool simples);
QByteArray bytesCupomPorta(const DadosCupom &dados, bool simples);
qel::textprint::LineDocument documentoCupom(const DadosCupom &dados);

// The bytes of port lines: byte 15 first (when `condensado`), each line
// ended by CR LF, Latin-1 (characters it cannot hold in their nearest form).
QByteArray bytesPorta(const QStringList &linhas, bool condensado);

} // namespace vendas
