#pragma once
// What the stock form tests share: a small shop (groups, products with their
// balances, suppliers, payment forms, fiscal classes), the balances read
// back, and the quick search answered with a chosen row.

#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/firebird/Connection.h"
#include "platform/widgets/DataGrid.h"
#include "support/FormDriver.h"
#include "support/ShopSql.h"

#include <QAbstractItemModel>

#include <utility>

namespace estoqueteste {

struct Saldos {
    double fisico;
    double contabil;
    friend bool operator==(const Saldos &, const Saldos &) = default;
};

// How QCOMPARE prints them.
inline char *toString(const Saldos &s)
{
    return qstrdup(QStringLiteral("físico %1, contábil %2").arg(s.fisico).arg(s.contabil).toUtf8().constData());
}

inline Saldos saldos(fb::Connection &db, const QString &produto)
{
    fb::Transaction tx(db);
    fb::Statement s(tx, QStringLiteral("SELECT ESTOQUE_FISICO, ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = ?"));
    s.setParam(0, produto);
    fb::ResultSet r = s.open(tx);
    if (!r.next())
        return {-999, -999};
    return {r.value(0).toDouble(), r.value(1).toDouble()};
}

// Every stock table emptied, then: groups 1 "FERRAGENS"; products "P1"
// (reference "REF-P1", cost 2,50), "P2", "P3" with balances 100/100, "CX"
// (a box) and "UN" with 50/50, "SEMGRUPO" whose group does not exist;
// suppliers 10 "FORNECEDOR A", 20 "FORNECEDOR B", 30 "D'ÁGUA"; payment forms
// 1 "DINHEIRO" (seed), 2 "BOLETO"; fiscal classes "5102" and "1102".
inline void lojaBasica(fb::Connection &db)
{
    for (const char *tabela : {"ITEM_ESTOQUE_PRODUTO", "ESTOQUE_PRODUTO", "ITEM_PEDIDO", "PEDIDO", "ITEM_VENDA",
                               "VENDA", "ITENSERV", "ORDESERV", "PRODUTO", "GRUPO", "FORNECEDOR",
                               "CLASSIFICACAO_FISCAL", "DADOSEMPRESA"})
        shopsql::run(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    shopsql::run(db, "DELETE FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO <> 1");
    shopsql::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
    auto produto = [&](const char *codigo, const char *referencia, const char *descricao, double custo, double saldo,
                       int grupo) {
        shopsql::run(db,
                     "INSERT INTO PRODUTO (ID_PRODUTO, REFERENCIA, DESCRICAO_PRODUTO, CODIGO_EXTERNO, PRECO_CUSTO, "
                     "COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL, ATIVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S')",
                     {QString::fromLatin1(codigo), QString::fromLatin1(referencia), QString::fromUtf8(descricao),
                      QStringLiteral("789%1").arg(QString::fromLatin1(codigo)), custo, grupo, saldo, saldo});
    };
    produto("P1", "REF-P1", "PARAFUSO", 2.5, 100, 1);
    produto("P2", "REF-P2", "PORCA", 1, 100, 1);
    produto("P3", "REF-P3", "ARRUELA", 0.5, 100, 1);
    produto("CX", "REF-CX", "CAIXA DE PARAFUSOS", 60, 50, 1);
    produto("UN", "REF-UN", "PARAFUSO AVULSO", 5, 50, 1);
    produto("SEMGRUPO", "REF-SG", "SEM GRUPO", 1, 10, 99);
    shopsql::run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (10, 'FORNECEDOR A')");
    shopsql::run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (20, 'FORNECEDOR B')");
    shopsql::run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (30, ?)", {QStringLiteral("D'ÁGUA")});
    shopsql::run(db, "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (2, 'BOLETO', 'S')");
    shopsql::run(db, "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('5102', 'VENDA')");
    shopsql::run(db, "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('1102', 'COMPRA')");
    shopsql::run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('LOJA', 'LOJA DE TESTE LTDA')");
}

// The next quick search chooses the row whose first column is `codigo`
// (nothing when it is not listed); `titulo` receives the search's title.
inline void escolherNaPesquisa(testkit::FormDriver &driver, const QString &codigo, QString *titulo = nullptr)
{
    driver.quando<TfrmPesquisaRapidaPadrao>([codigo, titulo](TfrmPesquisaRapidaPadrao &f) {
        if (titulo)
            *titulo = f.windowTitle();
        auto *grade = f.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));
        QAbstractItemModel *modelo = grade->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            if (modelo->index(linha, 0).data().toString() == codigo) {
                grade->setCurrentRow(linha);
                f.Selecionar();
                return;
            }
        }
        f.reject();
    });
}

} // namespace estoqueteste
