#pragma once
// The shop the closing and storing tests sell in: the counter's products and
// users (ProdutosVenda.h), payment forms with and without terms, a customer
// with a credit limit, a salesman, and helpers that put lines on a sale
// session, read back what a save wrote, and answer the password dialog.
//
//   fechamentoteste::preparar(db);
//   vendas::SessaoVenda sessao(db);
//   fechamentoteste::novaVenda(sessao, {{"9", 2}, {"12", 1}});   // 2 x 9,00 + 12,00

#include "ProdutosVenda.h"

#include "platform/firebird/Connection.h"
#include "platform/format/Money.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "sales/ServicosVenda.h"
#include "SenhaTeste.h"
#include "support/FormDriver.h"
#include "util/untBiblioteca.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <iostream>
#include <string>
#include <utility>

namespace fechamentoteste {

using shopsql::run;
using shopsql::scalar;

// Payment forms: 1 DINHEIRO (seeded, cash), 2 CREDIARIO (terms 0/30/60 days,
// 0/2/4 %, checks the limit), 3 CARTAO (one term of 30 days), 4 CHEQUE
// (cash, checks the limit), 5 INATIVA (not offered).
inline constexpr int kDinheiro = 1, kCrediario = 2, kCartao = 3, kCheque = 4;
// Customers: 50 JOSE DA SILVA (limit 500), 60 MARIA SEM LIMITE (limit 0),
// 70 INATIVO (STATUS_CLI "N").
inline constexpr int kJose = 50, kSemLimite = 60, kInativo = 70;

inline void preparar(fb::Connection &db)
{
    produtosvenda::criar(db);
    for (const char *tabela : {"CONTA_RECEBER", "CAIXA", "PRAZO_PAGAMENTO", "FUNCIONARIO"})
        run(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    run(db, "DELETE FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO <> 1");
    run(db, "DELETE FROM CLIENTE WHERE NOME_CLI <> 'CLIENTE BALCAO'");
    run(db, "UPDATE CLIENTE SET ULTCOMP_CLI = NULL");
    const char *forma = "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, VALIDAR_LIMITE, ATIVO) VALUES (?, ?, ?, ?)";
    run(db, forma, {kCrediario, "CREDIARIO", "S", "S"});
    run(db, forma, {kCartao, "CARTAO", "N", "S"});
    run(db, forma, {kCheque, "CHEQUE", "S", "S"});
    run(db, forma, {5, "INATIVA", "N", "N"});
    const char *prazo = "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, ?, ?)";
    run(db, prazo, {kCrediario, 30, 2.0});
    run(db, prazo, {kCrediario, 0, 0.0});
    run(db, prazo, {kCrediario, 60, 4.0});
    run(db, prazo, {kCartao, 30, 0.0});
    const char *cliente = "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, LIMITE_CLI, SALDO_CLI) "
                          "VALUES (?, ?, ?, ?, 9999)";
    run(db, cliente, {kJose, "JOSE DA SILVA", "S", 500.0});
    run(db, cliente, {kSemLimite, "MARIA SEM LIMITE", "S", 0.0});
    run(db, cliente, {kInativo, "INATIVO", "N", 0.0});
    run(db, "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (1, 'CARLOS')");
    run(db, "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (2, 'ANA')");
    run(db, "UPDATE PRODUTO SET ESTOQUE_FISICO = 100, ESTOQUE_CONTABIL = 100");
}

// The quantity of product `codigo` in stock (ESTOQUE_CONTABIL).
inline double estoque(fb::Connection &db, const QString &codigo)
{
    return scalar(db, "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = ?", {codigo}).toDouble();
}

// A new sale started by MARIA (user 2) with lines of the counter's
// products, at the price the product record gives.
inline void novaVenda(vendas::SessaoVenda &sessao, const QList<std::pair<QString, int>> &linhas)
{
    sessao.LerConfiguracao();
    QVERIFY(sessao.IniciarVendaComSenha(QStringLiteral("2")));
    for (const auto &[produto, quantidade] : linhas) {
        QCOMPARE(sessao.ConsultarProduto(produto), vendas::ResultadoConsulta::Encontrado);
        sessao.Entrada.quantidade = qel::Money::fromWhole(quantidade);
        sessao.CalcularItem();
        QCOMPARE(sessao.AdicionarItem([](const QString &) { return true; }), vendas::ResultadoAdicao::Adicionado);
    }
}

// "DOCUMENTO STATUS VALOR COD_PAGAMENTO" of a sale's titles, by key.
inline QString titulos(fb::Connection &db, qint64 venda)
{
    return scalar(db, "SELECT LIST(L, ' | ') FROM (SELECT DOCUMENTO || ' ' || STATUS || ' ' || "
                      "CAST(VALOR AS NUMERIC(12,2)) || ' ' || COD_PAGAMENTO AS L FROM CONTA_RECEBER "
                      "WHERE NUMERO_PEDIDO = ? ORDER BY NR_DUPLICATA)",
                  {venda})
        .toString();
}

// "DESCRICAO CREDITO COD_PAGAMENTO" of a sale's cash rows, by key.
inline QString creditos(fb::Connection &db, qint64 venda)
{
    return scalar(db, "SELECT LIST(L, ' | ') FROM (SELECT DESCRICAO || ' ' || CAST(COALESCE(CREDITO, -DEBITO) AS "
                      "NUMERIC(12,2)) || ' ' || COD_PAGAMENTO AS L FROM CAIXA WHERE NUMERO_PEDIDO = ? ORDER BY ID)",
                  {venda})
        .toString();
}

// The next password dialog gets `texto` (empty: "Cancelar").
inline void senha(testkit::FormDriver &driver, const QString &texto)
{
    senhateste::responder(driver, texto);
}

// The closing's printouts recorded in `impressos` ("recibo 57", "carne 57")
// instead of printed; vendas::restaurarServicos() puts the printers back.
inline void registrarImpressos(QStringList &impressos)
{
    impressos.clear();
    vendas::ServicosVenda &s = vendas::servicos();
    s.imprimirRecibo = [&impressos](QWidget *, const QString &n) { impressos << "recibo " + n; };
    s.emitirComprovante = [&impressos](QWidget *, const QString &n) { impressos << "comprovante " + n; };
    s.imprimirFichas = [&impressos](QWidget *, const QString &n) { impressos << "fichas " + n; };
    s.imprimirCarne = [&impressos](QWidget *, const QString &n) { impressos << "carne " + n; };
}

// The offscreen platform gives the activation back to no window when a
// dialog closes; without it, focus moves are no field exits.
inline void ativar(QWidget &form)
{
    if (form.isActiveWindow())
        return;
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("%s is not active", qPrintable(form.objectName()));
}

// A sale started by MARIA (user 2) for JOSE with one unit of each product,
// as the counter leaves it before the closing.
inline bool venderUmaUnidade(vendas::SessaoVenda &s, const QStringList &produtos)
{
    s.LerConfiguracao();
    if (!s.IniciarVendaComSenha(QStringLiteral("2")))
        return false;
    for (const QString &produto : produtos) {
        if (s.ConsultarProduto(produto) != vendas::ResultadoConsulta::Encontrado)
            return false;
        s.Entrada.quantidade = qel::Money::fromWhole(1);
        s.CalcularItem();
        if (s.AdicionarItem([](const QString &) { return true; }) != vendas::ResultadoAdicao::Adicionado)
            return false;
    }
    s.CodigoCliente = QString::number(kJose);
    return true;
}

// A finished cash closing of the session's total by `usuario`.
inline vendas::Fechamento finalizadaEmDinheiro(const vendas::SessaoVenda &s, int usuario)
{
    vendas::Fechamento f;
    vendas::CabecalhoFechamento &c = f.cabecalho;
    c.idUsuario = usuario;
    c.idUsuarioAltera = usuario;
    c.codigoCliente = kJose;
    c.data = QDate::currentDate();
    c.hora = QTime::currentTime();
    c.total = s.TotalVenda;
    c.valor1 = s.TotalVenda;
    c.codPagamento1 = kDinheiro;
    c.status = QStringLiteral("FINALIZADO");
    c.dataFinalizado = QDateTime::currentDateTime();
    vendas::PagamentoFechamento p;
    p.codPagamento = kDinheiro;
    p.valor = s.TotalVenda;
    p.destino = vendas::PagamentoFechamento::Destino::Caixa;
    f.pagamentos.push_back(p);
    return f;
}

// What a child workstation is handed on its standard input: the database,
// user, password and shop folder, one a line (the password never on its
// command line).
inline QByteArray estacaoParaFilho(const fb::ConnectionParams &p, const QString &pastaLoja)
{
    return (p.database + u'\n' + p.user + u'\n' + p.password + u'\n' + pastaLoja + u'\n').toLocal8Bit();
}

// The child's side: reads them, sets the shop folder, waits on locks for a
// minute at most.
inline fb::ConnectionParams estacaoDaEntrada()
{
    std::string linhas[4];
    for (std::string &l : linhas)
        std::getline(std::cin, l);
    fb::ConnectionParams p;
    p.database = QString::fromStdString(linhas[0]);
    p.user = QString::fromStdString(linhas[1]);
    p.password = QString::fromStdString(linhas[2]);
    p.lockTimeout = 60;
    DefinirPastaPrograma(QString::fromStdString(linhas[3]));
    return p;
}

} // namespace fechamentoteste

// The main of a test program that runs itself again as a child workstation
// (the environment variable set): the child runs `estacao` instead of the tests.
#define FECHAMENTO_MAIN_COM_ESTACAO(Teste, estacao)                                                                     \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        if (qEnvironmentVariableIsSet("QEL_ESTACAO_MORTA")) {                                                        \
            QCoreApplication app(argc, argv);                                                                        \
            return estacao();                                                                                        \
        }                                                                                                            \
        QApplication app(argc, argv);                                                                                \
        Teste teste;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&teste, argc, argv);                                                                     \
    }

