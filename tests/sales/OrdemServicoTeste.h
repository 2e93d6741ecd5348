#pragma once
// The shop the service-order tests work in: the closing's users, products,
// payment forms, customers and employees (FechamentoTeste.h), plus vehicles
// of two customers, company vehicles, a supplier and the company row; and
// helpers that read back what a save wrote.
//
//   ordemservicoteste::preparar(db);
//   const int numos = ordemservicoteste::gravarAberta(db, "N");   // an order by SQL

#include "FechamentoTeste.h"

#include <QString>

namespace ordemservicoteste {

using shopsql::run;
using shopsql::scalar;

// Vehicles: 1 GOL of JOSE (50), 2 UNO of MARIA SEM LIMITE (60).
// Company vehicles 1 FIORINO, 2 SAVEIRO; supplier 1 TORNEARIA CENTRAL.
inline constexpr int kVeiculoJose = 1, kVeiculoMaria = 2;

inline void preparar(fb::Connection &db, const char *senhaAlteraVenda = "N")
{
    for (const char *tabela : {"ITENSERV", "ORDESERV", "VEICULO", "VEICULO_EMPRESA", "FORNECEDOR", "DADOSEMPRESA"})
        run(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    fechamentoteste::preparar(db);
    run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, SENHA_ALTERA_VENDA) VALUES ('OFICINA', ?)",
        {QString::fromLatin1(senhaAlteraVenda)});
    run(db, "INSERT INTO VEICULO (CHAVE, CLIENTE, DESCRICAO, MODELO, MARCA, COR, KM) "
            "VALUES (1, 50, 'GOL BRANCO', 'GOL 1.0', 'VW', 'BRANCO', '120000')");
    run(db, "INSERT INTO VEICULO (CHAVE, CLIENTE, DESCRICAO, MODELO, MARCA, COR, KM) "
            "VALUES (2, 60, 'UNO', 'UNO MILLE', 'FIAT', 'PRATA', '80000')");
    run(db, "ALTER SEQUENCE GEN_VEICULO_ID RESTART WITH 10");
    run(db, "INSERT INTO VEICULO_EMPRESA (CHAVE, DESCRICAO) VALUES (1, 'FIORINO')");
    run(db, "INSERT INTO VEICULO_EMPRESA (CHAVE, DESCRICAO) VALUES (2, 'SAVEIRO')");
    run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (1, 'TORNEARIA CENTRAL')");
}

// A stored order of JOSE with the GOL, paid by CREDIARIO, company vehicle
// SAVEIRO and travel employee ANA: products 1 (2 x 50,00) and 2 (1 x 40,00),
// a service, in ORDEM 3, 1, 2 as stored (keys in another order). Its
// product lines are written with ORCAMENTO "N", so they moved stock.
inline int gravarOrdem(fb::Connection &db, const char *fechado)
{
    const int numos = shopsql::insertReturning(db, "INSERT INTO ORDESERV (DATAEMISSAO, CLIENTE, ID_VEICULO, RESPONSAVEL, PAGAMENTO, "
                                 "TOTAL, SERVICO, TOTAL_PRODUTO, TERCEIRO, DESCONTO, DESCSERV, FECHADO, TIPO_OS, "
                                 "FINALIZADO, LOCOMOCAO, KM_LOCOMOCAO, VALOR_LOCOMOCAO, FUNCIONARIO_LOC, "
                                 "ID_VEICULO_EMPRESA, ID_USUARIO, ODOMETRO) VALUES ('2024-03-05 14:30:15', 50, 1, "
                                 "'CARLOS', 2, 165, 25, 140, 0, 0, 0, ?, 1, 'S', 'IDA E VOLTA', 30, 0, 2, 2, 2, 0) "
                                 "RETURNING NUMOS",
                             {QString::fromLatin1(fechado)})
                          .toInt();
    const char *linha = "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, "
                        "SERVICO, FUNCIONARIO, ID_USUARIO, ORCAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, 'N')";
    run(db, linha, {numos, 3, "S", "1", "TROCA DE OLEO", 1.0, 25.0, 25.0, "S"});
    run(db, linha, {numos, 1, "P", "1", "PARAFUSO", 2.0, 50.0, 100.0, "N"});
    run(db, linha, {numos, 2, "P", "2", "VIDRO", 1.0, 40.0, 40.0, "N"});
    return numos;
}

// "ORDEM:DESCPRODUTO:ORCAMENTO" of the stored lines, by ORDEM.
inline QString linhas(fb::Connection &db, int numos)
{
    return scalar(db, "SELECT LIST(L, ' | ') FROM (SELECT ORDEM || ':' || DESCPRODUTO || ':' || "
                      "COALESCE(ORCAMENTO, '-') AS L FROM ITENSERV WHERE NUMOS = ? ORDER BY ORDEM, CHAVE)",
                  {numos})
        .toString();
}

inline QString fechado(fb::Connection &db, int numos)
{
    return scalar(db, "SELECT FECHADO FROM ORDESERV WHERE NUMOS = ?", {numos}).toString();
}

// "titles:their payment forms / cash credits" of the order's money rows.
inline QString dinheiro(fb::Connection &db, int numos)
{
    return scalar(db, "SELECT (SELECT COUNT(*) || ':' || COALESCE(LIST(DISTINCT COD_PAGAMENTO), '') FROM "
                      "CONTA_RECEBER WHERE NUM_OS = ?) || ' / ' || (SELECT COUNT(*) FROM CAIXA WHERE NUM_OS = ?) "
                      "FROM RDB$DATABASE",
                  {numos, numos})
        .toString();
}

inline int ultimaOS(fb::Connection &db)
{
    return scalar(db, "SELECT COALESCE(MAX(NUMOS), 0) FROM ORDESERV").toInt();
}

} // namespace ordemservicoteste
