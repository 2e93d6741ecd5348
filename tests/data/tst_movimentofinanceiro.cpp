// The money rows of a sale or a service order over the shop database: the
// instalments a plan proposes, the titles and cash credits it writes, which
// titles count as received, and what a replacement removes and keeps.

#include "data/MovimentoFinanceiro.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QtTest>

using data::MovimentoFinanceiro;
using qel::Money;
using shopsql::run;
using shopsql::scalar;
using Origem = data::MovimentoFinanceiro::Origem;

namespace {

Money m(const char *texto)
{
    return Money::fromDouble(QString::fromLatin1(texto).toDouble());
}

QString dinheiro(Money v)
{
    return QString::number(v.toDouble(), 'f', 4);
}

} // namespace

class TestMovimentoFinanceiro : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

    template <typename Work>
    void emTransacao(Work &&work)
    {
        fb::Transaction tx(db());
        work(tx);
        tx.commit();
    }

    // "DOCUMENTO STATUS VALOR RESTANTE PAGO" of the titles of a number, by key.
    QString titulos(const char *coluna, int numero)
    {
        return scalar(db(), QStringLiteral("SELECT LIST(L, ' | ') FROM (SELECT DOCUMENTO || ' ' || STATUS || ' ' || "
                                           "CAST(VALOR AS NUMERIC(12,2)) || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) "
                                           "|| ' ' || COALESCE(CAST(VALOR_PAGO AS NUMERIC(12,2)), '-') || ' ' || "
                                           "COALESCE(CAST(DATA_PAG AS VARCHAR(10)), '-') AS L FROM CONTA_RECEBER WHERE "
                                           "%1 = ? ORDER BY NR_DUPLICATA)")
                                .arg(QLatin1String(coluna)),
                      {numero})
            .toString();
    }

    QString creditos(const char *coluna, int numero)
    {
        return scalar(db(), QStringLiteral("SELECT LIST(L, ' | ') FROM (SELECT DESCRICAO || ' ' || CAST(DATA AS "
                                           "VARCHAR(10)) || ' ' || CAST(CREDITO AS NUMERIC(12,2)) || ' ' || "
                                           "ID_PLANO_CONTA AS L FROM CAIXA WHERE %1 = ? ORDER BY ID)")
                                .arg(QLatin1String(coluna)),
                      {numero})
            .toString();
    }

    // A plan of the instalments that divide `valor`.
    MovimentoFinanceiro::Plano plano(std::vector<MovimentoFinanceiro::Parcela> parcelas, std::optional<int> conta,
                                     Money valor)
    {
        MovimentoFinanceiro::Plano p;
        p.valor = valor;
        p.codigoCliente = 7;
        p.nomeCliente = QStringLiteral("JOSE DA SILVA");
        p.dataLancamento = QDate(2024, 1, 10);
        p.parcelas = std::move(parcelas);
        p.idPlanoConta = conta;
        return p;
    }

    std::vector<MovimentoFinanceiro::Prazo> prazos300()
    {
        return {{2, "CREDIARIO", 0, m("0")}, {2, "CREDIARIO", 30, m("2")}, {2, "CREDIARIO", 60, m("4")}};
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // The customer and the payment forms the plans name (the save checks they exist).
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        for (int forma : {2, 3, 4, 5})
            run(db(), QStringLiteral("UPDATE OR INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES "
                                     "(%1, 'FORMA %1', 'S') MATCHING (COD_PAGAMENTO)")
                          .arg(forma));
        run(db(), "ALTER SEQUENCE GEN_FORMA_PAGAMENTO_ID RESTART WITH 5");
    }
    void cleanupTestCase() { m_loja.reset(); }

    void init()
    {
        for (const char *tabela : {"CONTA_RECEBER", "CAIXA", "PRAZO_PAGAMENTO"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

    void parcelasPropostas_data()
    {
        QTest::addColumn<QString>("prazos"); // "dias:juros;..."
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado"); // "dd/mm/yyyy=valor;..."
        QTest::addColumn<QString>("total");
        QTest::newRow("300 em 0/30/60 dias com 0/2/4 %")
            << "0:0;30:2;60:4" << "300" << "10/01/2024=100.0000;09/02/2024=102.0000;10/03/2024=104.0000"
            << "306.0000";
        // Divided at cents, the last taking the difference: the titles add up to the amount.
        QTest::newRow("100 em três: a última leva a diferença")
            << "0:0;30:0;60:0" << "100" << "10/01/2024=33.3300;09/02/2024=33.3300;10/03/2024=33.3400" << "100.0000";
        QTest::newRow("59,23 em três")
            << "0:0;30:0;60:0" << "59.23" << "10/01/2024=19.7400;09/02/2024=19.7400;10/03/2024=19.7500" << "59.2300";
        QTest::newRow("29,80 em três")
            << "0:0;30:0;60:0" << "29.80" << "10/01/2024=9.9300;09/02/2024=9.9300;10/03/2024=9.9400" << "29.8000";
        QTest::newRow("0,01 em duas") << "0:0;30:0" << "0.01" << "10/01/2024=0.0000;09/02/2024=0.0100" << "0.0100";
        QTest::newRow("uma parcela") << "30:0" << "59.23" << "09/02/2024=59.2300" << "59.2300";
        QTest::newRow("juros sobre cada parte, no centavo")
            << "30:1.5;60:1.5" << "99.99" << "09/02/2024=50.7400;10/03/2024=50.7500" << "101.4900";
        QTest::newRow("sem prazos, sem parcelas") << "" << "50" << "" << "0.0000";
    }
    void parcelasPropostas()
    {
        QFETCH(QString, prazos);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QFETCH(QString, total);
        std::vector<MovimentoFinanceiro::Prazo> lista;
        for (const QString &p : prazos.split(';', Qt::SkipEmptyParts))
            lista.push_back({3, "X", p.section(':', 0, 0).toInt(), Money::fromDouble(p.section(':', 1).toDouble())});
        const auto parcelas = MovimentoFinanceiro::gerarParcelas(lista, Money::fromDouble(valor.toDouble()),
                                                                 QDate(2024, 1, 10));
        QStringList obtido;
        int k = 0;
        for (const auto &p : parcelas) {
            QCOMPARE(p.numero, ++k);
            QCOMPARE(p.codPagamento, 3);
            obtido << p.data.toString("dd/MM/yyyy") + '=' + dinheiro(p.valor);
        }
        QCOMPARE(obtido.join(';'), esperado);
        QCOMPARE(dinheiro(MovimentoFinanceiro::somarParcelas(parcelas)), total);
        QCOMPARE(dinheiro(MovimentoFinanceiro::valorFinanciado(Money::fromDouble(valor.toDouble()), parcelas)), total);
    }

    // Stored as proposed, the titles add up exactly to the amount (no 19,7433
    // nor 9.933299999999999 in the table).
    void titulosSomamOValor_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<QString>("valores");
        QTest::newRow("59,23 / 3") << "59.23" << 3 << "19.7400 19.7400 19.7500";
        QTest::newRow("29,80 / 3") << "29.80" << 3 << "9.9300 9.9300 9.9400";
        QTest::newRow("100,00 / 3") << "100.00" << 3 << "33.3300 33.3300 33.3400";
        QTest::newRow("uma parcela") << "59.23" << 1 << "59.2300";
    }
    void titulosSomamOValor()
    {
        QFETCH(QString, valor);
        QFETCH(int, parcelas);
        QFETCH(QString, valores);
        std::vector<MovimentoFinanceiro::Prazo> prazos;
        for (int k = 0; k < parcelas; ++k)
            prazos.push_back({2, "CREDIARIO", 30 * k, Money()});
        const Money v = Money::fromDouble(valor.toDouble());
        emTransacao([&](fb::Transaction &tx) {
            MovimentoFinanceiro(Origem::Venda, 61)
                .gravarParcelas(tx, plano(MovimentoFinanceiro::gerarParcelas(prazos, v, QDate(2024, 1, 10)),
                                          std::nullopt, v));
        });
        QCOMPARE(scalar(db(), "SELECT LIST(CAST(VALOR AS NUMERIC(18,4)), ' ') FROM (SELECT VALOR FROM CONTA_RECEBER "
                              "WHERE NUMERO_PEDIDO = 61 ORDER BY NR_DUPLICATA)")
                     .toString(),
                 valores);
        // Each stored value is the double nearest its cents: read back, they sum exactly.
        Money soma;
        emTransacao([&](fb::Transaction &tx) {
            for (const auto &p : MovimentoFinanceiro(Origem::Venda, 61).parcelasGravadas(tx)) {
                QCOMPARE(p.valor.roundedTo(2), p.valor);
                soma += p.valor;
            }
        });
        QCOMPARE(soma, v);
    }

    // The last gate: a plan that does not add up, a title not above 0, a due
    // date the database cannot hold, a customer or payment form that names no
    // row are refused with their message, nothing written.
    void planoRecusado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("soma abaixo do financiado")
            << "metade" << "A soma das parcelas (R$ 153,00) difere do valor financiado (R$ 306,00)! Verifique as parcelas.";
        QTest::newRow("soma acima do financiado")
            << "dobro" << "A soma das parcelas (R$ 612,00) difere do valor financiado (R$ 306,00)! Verifique as parcelas.";
        QTest::newRow("parcela zero") << "zero" << "A parcela 2 está com valor zero ou negativo! Informe corretamente.";
        QTest::newRow("parcela negativa")
            << "negativa" << "A parcela 3 está com valor zero ou negativo! Informe corretamente.";
        QTest::newRow("vencimento no ano 10000")
            << "ano10000" << "A data de vencimento da parcela 3 é inválida! Informe corretamente.";
        QTest::newRow("vencimento no ano 1")
            << "ano1" << "A data de vencimento da parcela 1 é inválida! Informe corretamente.";
        QTest::newRow("cliente inexistente") << "cliente" << "Cliente não encontrado! Informe corretamente.";
        QTest::newRow("forma de pagamento inexistente")
            << "forma" << "Forma de pagamento não encontrada! Informe corretamente.";
    }
    void planoRecusado()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        MovimentoFinanceiro::Plano p =
            plano(MovimentoFinanceiro::gerarParcelas(prazos300(), m("300"), QDate(2024, 1, 10)), std::nullopt, m("300"));
        for (auto &parcela : p.parcelas) {
            if (caso == "metade")
                parcela.valor = Money::fromDouble(parcela.valor.toDouble() / 2);
            if (caso == "dobro")
                parcela.valor = parcela.valor + parcela.valor;
        }
        if (caso == "zero" || caso == "negativa") {
            // Moved to the next one, so the sum still holds.
            const int i = caso == "zero" ? 1 : 2;
            const int outra = caso == "zero" ? 2 : 1;
            p.parcelas[outra].valor = p.parcelas[outra].valor + p.parcelas[i].valor + (caso == "zero" ? Money() : m("1"));
            p.parcelas[i].valor = caso == "zero" ? Money() : Money() - m("1");
        }
        if (caso == "ano10000")
            p.parcelas[2].data = QDate(10000, 1, 1);
        if (caso == "ano1")
            p.parcelas[0].data = QDate(1, 1, 1);
        if (caso == "cliente")
            p.codigoCliente = 99999;
        if (caso == "forma")
            p.parcelas[1].codPagamento = 999;
        QString recusa;
        try {
            emTransacao([&](fb::Transaction &tx) { MovimentoFinanceiro(Origem::Venda, 62).gravarParcelas(tx, p); });
        } catch (const data::RecusaGravacao &r) {
            recusa = r.texto();
        }
        QCOMPARE(recusa, mensagem);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }

    void textos()
    {
        QCOMPARE(MovimentoFinanceiro::documento(57, 2), QStringLiteral("00000057/2"));
        QCOMPARE(MovimentoFinanceiro::documento(123456789, 10), QStringLiteral("123456789/10"));
        QCOMPARE(MovimentoFinanceiro(Origem::Venda, 57).descricaoCaixa(), QStringLiteral("VENDA REF. PEDIDO N. 57"));
        QCOMPARE(MovimentoFinanceiro(Origem::OrdemServico, 8).descricaoCaixa(1),
                 QStringLiteral("ORDEM DE SERVIÇO N. 8 - PARC.: 1"));
        QCOMPARE(MovimentoFinanceiro::origemDe("OS"), std::optional<Origem>(Origem::OrdemServico));
        QVERIFY(!MovimentoFinanceiro::origemDe("PEDIDO"));
    }

    void planoGravado_data()
    {
        QTest::addColumn<bool>("comConta");
        QTest::addColumn<QString>("esperadoTitulos");
        QTest::addColumn<QString>("esperadoCreditos");
        QTest::newRow("com conta: a primeira recebida e lançada")
            << true
            << "00000055/1 S 100.00 0.00 100.00 2024-01-10 | 00000055/2 N 102.00 102.00 - - | "
               "00000055/3 N 104.00 104.00 - -"
            << "VENDA REF. PEDIDO N. 55 - PARC.: 1 2024-01-10 100.00 %1";
        QTest::newRow("sem conta: todas em aberto")
            << false
            << "00000055/1 N 100.00 100.00 - - | 00000055/2 N 102.00 102.00 - - | 00000055/3 N 104.00 104.00 - -"
            << "";
    }
    void planoGravado()
    {
        QFETCH(bool, comConta);
        QFETCH(QString, esperadoTitulos);
        QFETCH(QString, esperadoCreditos);
        const MovimentoFinanceiro venda(Origem::Venda, 55);
        std::optional<int> conta;
        emTransacao([&](fb::Transaction &tx) {
            conta = comConta ? MovimentoFinanceiro::contaPorDescricao(tx, "VENDAS A VISTA") : std::nullopt;
            venda.gravarParcelas(tx, plano(MovimentoFinanceiro::gerarParcelas(prazos300(), m("300"),
                                                                              QDate(2024, 1, 10)),
                                           conta, m("300")));
        });
        QCOMPARE(conta.has_value(), comConta);
        QCOMPARE(titulos("NUMERO_PEDIDO", 55), esperadoTitulos);
        QCOMPARE(creditos("NUMERO_PEDIDO", 55), esperadoCreditos.arg(conta.value_or(0)));
        QCOMPARE(scalar(db(), "SELECT LIST(CODIGO_CLI || ' ' || DESCRICAO || ' ' || DATA_LANCAMENTO || ' ' || DIAS || "
                              "' ' || CAST(JUROS_PARCELA AS NUMERIC(5,2)) || ' ' || PARCELA || ' ' || COD_PAGAMENTO, "
                              "' | ') FROM (SELECT * FROM CONTA_RECEBER ORDER BY NR_DUPLICATA)")
                     .toString(),
                 QStringLiteral("7 JOSE DA SILVA 2024-01-10 0 0.00 1 2 | 7 JOSE DA SILVA 2024-01-10 30 2.00 2 2 | "
                                "7 JOSE DA SILVA 2024-01-10 60 4.00 3 2"));
        // The plan's received-at-once row is still replaceable.
        emTransacao([&](fb::Transaction &tx) { QCOMPARE(venda.quitados(tx), 0); });
    }

    void duasParcelasAVistaDoisCreditosEOrdemDeServico()
    {
        const MovimentoFinanceiro ordem(Origem::OrdemServico, 9);
        emTransacao([&](fb::Transaction &tx) {
            const auto conta = MovimentoFinanceiro::contaPorDescricao(tx, "VENDAS A VISTA");
            ordem.gravarParcelas(tx, plano(MovimentoFinanceiro::gerarParcelas({{4, "D", 0, m("0")}, {4, "D", 0, m("0")}},
                                                                              m("80"), QDate(2024, 1, 10)),
                                           conta, m("80")));
        });
        QCOMPARE(titulos("NUM_OS", 9), QStringLiteral("00000009/1 S 40.00 0.00 40.00 2024-01-10 | "
                                                      "00000009/2 S 40.00 0.00 40.00 2024-01-10"));
        QCOMPARE(scalar(db(), "SELECT LIST(DESCRICAO, ' | ') FROM (SELECT DESCRICAO FROM CAIXA WHERE NUM_OS = 9 "
                              "AND NUMERO_PEDIDO IS NULL ORDER BY ID)")
                     .toString(),
                 QStringLiteral("ORDEM DE SERVIÇO N. 9 - PARC.: 1 | ORDEM DE SERVIÇO N. 9 - PARC.: 2"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE NUMERO_PEDIDO IS NOT NULL").toInt(), 0);
    }

    void quitadosEExclusao_data()
    {
        QTest::addColumn<QString>("titulo"); // STATUS;DIAS;DATA_PAG;linked by a cash row
        QTest::addColumn<bool>("recebido");
        QTest::newRow("aberto") << "N;30;;N" << false;
        QTest::newRow("parcialmente pago") << "P;30;2024-02-01;N" << true;
        QTest::newRow("quitado no financeiro") << "S;30;2024-02-09;N" << true;
        QTest::newRow("recebido na hora pelo plano") << "S;0;2024-01-10;N" << false;
        QTest::newRow("0 dias, pago depois") << "S;0;2024-01-15;N" << true;
        QTest::newRow("0 dias com lançamento de baixa") << "S;0;2024-01-10;S" << true;
        QTest::newRow("aberto com lançamento de baixa") << "N;30;;S" << true;
        QTest::newRow("quitado sem dias gravados") << "S;;2024-01-10;N" << true;
    }
    void quitadosEExclusao()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, recebido);
        const QStringList c = titulo.split(';');
        const int nr = shopsql::insertReturning(
                           db(),
                           "INSERT INTO CONTA_RECEBER (NUMERO_PEDIDO, COD_PAGAMENTO, STATUS, DIAS, DATA_LANCAMENTO, "
                           "DATA_PAG, VALOR) VALUES (57, 2, ?, ?, '2024-01-10', ?, 10) RETURNING NR_DUPLICATA",
                           {c[0], c[1].isEmpty() ? QVariant() : QVariant(c[1].toInt()),
                            c[2].isEmpty() ? QVariant() : QVariant(QDate::fromString(c[2], Qt::ISODate))})
                           .toInt();
        // Form 1's title and credit, the cash rows that stay whatever happens.
        run(db(), "INSERT INTO CONTA_RECEBER (NUMERO_PEDIDO, COD_PAGAMENTO, STATUS, VALOR) VALUES (57, 1, 'N', 5)");
        const char *caixa = "INSERT INTO CAIXA (NUMERO_PEDIDO, COD_PAGAMENTO, ID_PLANO_CONTA, AUTOMATICO, CREDITO, "
                            "DEBITO, DESCRICAO, ID_CONTA_RECEBER) VALUES (57, ?, 1, ?, ?, ?, ?, ?)";
        run(db(), caixa, {1, "S", 5.0, QVariant(), "CREDITO FORMA 1", QVariant()});
        run(db(), caixa, {2, "S", 10.0, QVariant(), "CREDITO FORMA 2", QVariant()});
        run(db(), caixa, {2, "S", QVariant(), 3.0, "DEBITO", QVariant()});
        run(db(), caixa, {2, "N", 4.0, QVariant(), "MANUAL", QVariant()});
        if (c[3] == "S")
            run(db(), caixa, {9, "N", 10.0, QVariant(), "BAIXA", nr});

        const MovimentoFinanceiro forma2(Origem::Venda, 57, 2);
        const MovimentoFinanceiro venda(Origem::Venda, 57);
        int quitadosForma = -1, quitadosVenda = -1;
        emTransacao([&](fb::Transaction &tx) {
            quitadosForma = forma2.quitados(tx);
            quitadosVenda = venda.quitados(tx);
        });
        QCOMPARE(quitadosForma, recebido ? 1 : 0);
        QCOMPARE(quitadosVenda, quitadosForma);

        const QString antes = titulos("NUMERO_PEDIDO", 57) + creditos("NUMERO_PEDIDO", 57);
        QString recusa;
        try {
            emTransacao([&](fb::Transaction &tx) { forma2.excluir(tx); });
        } catch (const data::RecusaGravacao &r) {
            recusa = r.texto();
        }
        if (recebido) {
            QCOMPARE(recusa, QStringLiteral("Esta venda possui parcelas recebidas! Tecle <ENTER>."));
            QCOMPARE(titulos("NUMERO_PEDIDO", 57) + creditos("NUMERO_PEDIDO", 57), antes);
            return;
        }
        QCOMPARE(recusa, QString());
        // Only form 2's title and automatic credit are gone.
        QCOMPARE(scalar(db(), "SELECT LIST(COD_PAGAMENTO) FROM CONTA_RECEBER WHERE NUMERO_PEDIDO = 57").toString(),
                 QStringLiteral("1"));
        QCOMPARE(scalar(db(), "SELECT LIST(DESCRICAO, ',') FROM (SELECT DESCRICAO FROM CAIXA WHERE NUMERO_PEDIDO = 57 "
                              "ORDER BY ID)")
                     .toString(),
                 QStringLiteral("CREDITO FORMA 1,DEBITO,MANUAL"));
        // The whole sale: form 1's go too, debits and manual rows stay.
        emTransacao([&](fb::Transaction &tx) { venda.excluir(tx); });
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE NUMERO_PEDIDO = 57").toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT LIST(DESCRICAO, ',') FROM (SELECT DESCRICAO FROM CAIXA WHERE NUMERO_PEDIDO = 57 "
                              "ORDER BY ID)")
                     .toString(),
                 QStringLiteral("DEBITO,MANUAL"));
    }

    void parcelasGravadasDaForma()
    {
        emTransacao([&](fb::Transaction &tx) {
            MovimentoFinanceiro(Origem::Venda, 60, 2)
                .gravarParcelas(tx, plano(MovimentoFinanceiro::gerarParcelas(prazos300(), m("300"), QDate(2024, 1, 10)),
                                          std::nullopt, m("300")));
            MovimentoFinanceiro(Origem::Venda, 60, 5)
                .gravarParcelas(tx, plano({{1, 15, QDate(2024, 1, 25), m("0"), m("50"), 5}}, std::nullopt, m("50")));
        });
        std::vector<MovimentoFinanceiro::Parcela> forma2, todas;
        emTransacao([&](fb::Transaction &tx) {
            forma2 = MovimentoFinanceiro(Origem::Venda, 60, 2).parcelasGravadas(tx);
            todas = MovimentoFinanceiro(Origem::Venda, 60).parcelasGravadas(tx);
        });
        QCOMPARE(int(forma2.size()), 3);
        QCOMPARE(int(todas.size()), 4);
        QCOMPARE(forma2[1].numero, 2);
        QCOMPARE(forma2[1].dias, 30);
        QCOMPARE(forma2[1].data, QDate(2024, 2, 9));
        QCOMPARE(forma2[1].juros, m("2"));
        QCOMPARE(forma2[1].valor, m("102"));
        QCOMPARE(todas[3].codPagamento, 5);
    }

    void contasDebitosEPrazos()
    {
        run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (8, 'N', 150.25)");
        run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (8, 'N', 49.75)");
        run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (8, 'P', 1000)");
        run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (9, 'N', 1000)");
        const int forma = shopsql::insertReturning(db(), "INSERT INTO FORMA_PAGAMENTO (DESCRICAO, ATIVO) VALUES "
                                                         "('CHEQUE 30/60', 'S') RETURNING COD_PAGAMENTO")
                              .toInt();
        const int inativa = shopsql::insertReturning(db(), "INSERT INTO FORMA_PAGAMENTO (DESCRICAO, ATIVO) VALUES "
                                                           "('ANTIGA', 'N') RETURNING COD_PAGAMENTO")
                                .toInt();
        run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, 60, 3)", {forma});
        run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, 30, 1.5)", {forma});
        run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, 30, 0)", {inativa});
        const int contaAlta = shopsql::insertReturning(db(), "INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, DESCRICAO_PLANO, "
                                                             "TIPO_CONTA, CAIXA) VALUES (900, 'OUTRO CAIXA', 'R', 'S') "
                                                             "RETURNING ID_PLANO_CONTA")
                                  .toInt();
        emTransacao([&](fb::Transaction &tx) {
            QCOMPARE(MovimentoFinanceiro::debitoAberto(tx, 8), m("200"));
            QCOMPARE(MovimentoFinanceiro::debitoAberto(tx, 10), Money());
            const auto prazos = MovimentoFinanceiro::prazos(tx, forma);
            QCOMPARE(int(prazos.size()), 2);
            QCOMPARE(prazos[0].dias, 30);
            QCOMPARE(prazos[0].juros, m("1.5"));
            QCOMPARE(prazos[0].descricao, QStringLiteral("CHEQUE 30/60"));
            QVERIFY(MovimentoFinanceiro::prazos(tx, inativa).empty());
            QVERIFY(MovimentoFinanceiro::temPrazos(tx, inativa));
            QVERIFY(!MovimentoFinanceiro::temPrazos(tx, 1));
            const auto caixa = MovimentoFinanceiro::contaCaixaVenda(tx);
            QVERIFY(caixa && *caixa < contaAlta);
            QCOMPARE(MovimentoFinanceiro::contaPorDescricao(tx, "OUTRO CAIXA"), std::optional<int>(contaAlta));
            QVERIFY(!MovimentoFinanceiro::contaPorDescricao(tx, "NAO EXISTE"));
            QVERIFY(!MovimentoFinanceiro::contaPorDescricao(tx, "  "));
        });
        run(db(), "UPDATE PLANO_CONTA SET CAIXA = 'N'");
        emTransacao([&](fb::Transaction &tx) { QVERIFY(!MovimentoFinanceiro::contaCaixaVenda(tx)); });
        run(db(), "UPDATE PLANO_CONTA SET CAIXA = 'S' WHERE DESCRICAO_PLANO = 'VENDAS A VISTA'");
        run(db(), "DELETE FROM PLANO_CONTA WHERE ID_PLANO_CONTA = 900");
        run(db(), "DELETE FROM CONTA_RECEBER");
    }
};

QTEST_MAIN(TestMovimentoFinanceiro)
#include "tst_movimentofinanceiro.moc"
