#pragma once
// A sale closed as the counter closes it, for tests of another workstation
// selling while this one saves: header and item in one document save, the
// product locked first.
//
//   int tentativas = 0;
//   QCOMPARE(vendaconcorrente::vender(estacao.dados, "P1", 2, &tentativas), data::Gravacao::Gravado);

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"

namespace vendaconcorrente {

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
