#pragma once
// Two workstations on one server for the tests of saves at the same time:
// a workstation of its own connection and data module, two of them run at
// once in threads, and a sale closed as the counter closes it (header and
// item in one document save, the product locked first).
//
//   const vendaconcorrente::Falhas falhas = vendaconcorrente::emDuasEstacoes(
//       banco, [&](TDados &dados, auto largada) { largada(); ...; },
//       [&](TDados &dados, auto largada) {
//           largada();
//           int tentativas = 0;
//           vendaconcorrente::vender(dados, "P1", 2, &tentativas);
//       });
//   QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "support/DuasEstacoes.h"

#include <QString>

#include <barrier>
#include <exception>
#include <optional>
#include <thread>

namespace vendaconcorrente {

using testkit::emDuasEstacoes;
using testkit::Estacao;
using testkit::Falhas;

inline data::Gravacao vender(TDados &dados, const char *produto, double quantidade, int *tentativas = nullptr)
{
    ds::ClientDataSet venda(dados.Conexao), itens(dados.Conexao);
    dados.ligarTratadores(venda);
    dados.ligarTratadores(itens);
    venda.setSql(QStringLiteral("select * from VENDA where ID_CONTROLE is null"));
    venda.open();
    itens.setSql(QStringLiteral("select * from ITEM_VENDA where 1 = 0"));
    itens.open();
    venda.append();
    venda.fieldByName(QStringLiteral("CODIGO_CLI")).setValue(1);
    venda.fieldByName(QStringLiteral("ID_USUARIO")).setValue(1);
    venda.fieldByName(QStringLiteral("COD_PAGAMENTO")).setValue(1);
    venda.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("FINALIZADO"));
    venda.post();
    itens.append();
    itens.fieldByName(QStringLiteral("ID_PRODUTO")).setValue(QLatin1String(produto));
    itens.fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantidade);
    itens.fieldByName(QStringLiteral("ORCAMENTO")).setValue(QStringLiteral("N"));
    itens.post();
    data::GravacaoDocumento documento(dados, venda);
    documento.itens(itens, {"ID_CONTROLE"}, data::ModoItens::ExcluirEReinserir, QStringLiteral("ID_PRODUTO"));
    const data::Gravacao resultado = documento.gravar();
    if (tentativas)
        *tentativas = documento.tentativasFeitas();
    return resultado;
}

} // namespace vendaconcorrente
