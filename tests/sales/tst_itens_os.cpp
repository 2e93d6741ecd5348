// The lines and totals of a service order without widgets or database: the
// money of merged lines, which entries may be added and where the focus goes,
// positions (opening, renumbering, moving) and the order total.

#include "sales/os/ItensOS.h"

#include <QtTest>

using qel::Money;
using vendas::CampoEntrada;
using vendas::ItensOS;
using vendas::LinhaOS;

Q_DECLARE_METATYPE(vendas::CampoEntrada)

namespace {

Money m(const char *valor)
{
    return Money::fromDouble(QByteArray(valor).toDouble());
}

vendas::EntradaProduto produto(const char *codigo, const char *quant, const char *valor, int ordem = 0)
{
    vendas::EntradaProduto e;
    e.codigo = QLatin1String(codigo);
    e.descricao = QStringLiteral("PRODUTO ") + e.codigo;
    e.quant = m(quant);
    e.valor = m(valor);
    e.funcionario = QStringLiteral("JOSE");
    e.ordem = Money::fromWhole(ordem);
    return e;
}

vendas::EntradaServico servico(const char *descricao, const char *quant, const char *valor, int ordem = 0)
{
    vendas::EntradaServico e;
    e.descricao = QLatin1String(descricao);
    e.quant = m(quant);
    e.valor = m(valor);
    e.funcionario = QStringLiteral("JOSE");
    e.ordem = Money::fromWhole(ordem);
    return e;
}

const vendas::Pessoa kJose{7, QStringLiteral("JOSE")};
const vendas::UsuarioLinha kUsuario{3, QStringLiteral("ANA")};

// Lines "A", "B", "C" at positions 1, 2, 3.
ItensOS tresLinhas()
{
    ItensOS itens;
    for (const char *d : {"A", "B", "C"})
        itens.inserir(ItensOS::linhaServico(servico(d, "1", "10"), kJose, kUsuario), 0);
    return itens;
}

// "A1 B2 C3": description and position of each line, in list order.
QString ordens(const ItensOS &itens)
{
    QStringList partes;
    for (const LinhaOS &l : itens.linhas())
        partes << l.descricao + QString::number(l.ordem);
    return partes.join(QLatin1Char(' '));
}

} // namespace

class TestItensOS : public QObject {
    Q_OBJECT

private slots:
    void mesclarProduto_data()
    {
        QTest::addColumn<QString>("primeira");  // quantity x value
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("gravado"); // TOTAL as the save writes it: QUANT x VALOR
        QTest::newRow("2 x 10,00 + 1 x 13,00") << "2x10" << "1x13" << "3" << "11" << "33";
        QTest::newRow("1 x 10,00 + 2 x 10,01") << "1x10" << "2x10.01" << "3" << "10.0067" << "30.0201";
        QTest::newRow("0,5 x 3,33 + 0,25 x 3,33") << "0.5x3.33" << "0.25x3.33" << "0.75" << "3.33" << "2.4975";
    }
    void mesclarProduto()
    {
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        QFETCH(QString, quant);
        QFETCH(QString, valor);
        QFETCH(QString, gravado);
        auto entrada = [](const QString &texto) {
            const QStringList p = texto.split(QLatin1Char('x'));
            return produto("P1", p[0].toLatin1().constData(), p[1].toLatin1().constData());
        };
        ItensOS itens;
        itens.inserir(ItensOS::linhaProduto(entrada(primeira), kJose, kUsuario), 0);
        const int linha = itens.linhaDoProduto(QStringLiteral("P1"));
        QCOMPARE(linha, 0);
        itens.mesclarProduto(linha, entrada(segunda), {}, {9, QStringLiteral("RUI")});
        QCOMPARE(itens.tamanho(), 1);
        const LinhaOS &l = itens.at(0);
        QCOMPARE(l.quant, m(quant.toLatin1()));
        QCOMPARE(l.valor, m(valor.toLatin1()));
        QCOMPARE(l.nTotal(), m(gravado.toLatin1()));
        // An employee not on file leaves the line's; the user is the merging one.
        QCOMPARE(l.funcionario.toInt(), 7);
        QCOMPARE(l.nomeUsuario, QStringLiteral("RUI"));
    }

    void umServicoNaoSeMesclaNemUmProdutoDeOutroTipo()
    {
        ItensOS itens;
        itens.inserir(ItensOS::linhaServico(servico("TROCA", "1", "0"), kJose, kUsuario), 0);
        QCOMPARE(itens.linhaDoProduto(QStringLiteral("1")), -1); // service lines carry "1"
        itens.inserir(ItensOS::linhaProduto(produto("P1", "1", "5"), kJose, kUsuario), 0);
        QCOMPARE(itens.linhaDoProduto(QStringLiteral(" P1 ")), 1);
    }

    void linhasDeCadaTipo()
    {
        vendas::EntradaTerceiro t;
        t.descricao = QStringLiteral("RETIFICA");
        t.referencia = QStringLiteral("R-9");
        t.fornecedor = QStringLiteral("OFICINA");
        t.funcionario = QStringLiteral("JOSE");
        t.valor = m("120");
        const LinhaOS a = ItensOS::linhaTerceiro(t, kJose, {20, QStringLiteral("OFICINA")}, kUsuario);
        QCOMPARE(a.tipo, QStringLiteral("A"));
        QCOMPARE(a.servico, QStringLiteral("S"));
        QCOMPARE(a.produto, QStringLiteral("0"));
        QCOMPARE(a.quant, Money::fromWhole(1));
        QCOMPARE(a.total, m("120"));
        QCOMPARE(a.executante, QStringLiteral("OFICINA"));
        QCOMPARE(a.fornecedor.toInt(), 20);
        t.valor = Money();
        QCOMPARE(ItensOS::linhaTerceiro(t, kJose, {}, kUsuario).quant, Money()); // no value, no quantity

        const LinhaOS s = ItensOS::linhaServico(servico("ALINHAMENTO", "2", "35"), {}, kUsuario);
        QCOMPARE(s.tipo, QStringLiteral("S"));
        QCOMPARE(s.produto, QStringLiteral("1"));
        QCOMPARE(s.total, m("70"));
        QVERIFY(s.funcionario.isNull()); // an employee not on file: none
        QVERIFY(s.executante.isEmpty());
        QCOMPARE(s.idUsuario.toInt(), 3);

        const LinhaOS p = ItensOS::linhaProduto(produto("P9", "1.5", "2"), kJose, kUsuario);
        QCOMPARE(p.tipo, QStringLiteral("P"));
        QCOMPARE(p.servico, QStringLiteral("N"));
        QCOMPARE(p.total, m("3"));
        QCOMPARE(p.executante, QStringLiteral("JOSE"));
    }

    void entradasAceitasEFoco_data()
    {
        QTest::addColumn<int>("grupo"); // 0 product, 1 service, 2 outsourced
        QTest::addColumn<QString>("codigoOuDescricao");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<CampoEntrada>("foco");
        QTest::newRow("produto completo") << 0 << "P1" << "1" << "10" << "JOSE" << "" << true << CampoEntrada::Nenhum;
        QTest::newRow("produto de valor 0") << 0 << "P1" << "1" << "0" << "JOSE" << "" << false << CampoEntrada::Valor;
        QTest::newRow("produto sem nada: o código") << 0 << " " << "0" << "0" << "" << "" << false << CampoEntrada::Codigo;
        QTest::newRow("produto sem quantidade e funcionário")
            << 0 << "P1" << "0" << "5" << " " << "" << false << CampoEntrada::Funcionario;
        QTest::newRow("serviço de valor 0") << 1 << "TROCA" << "1" << "0" << "JOSE" << "" << true << CampoEntrada::Nenhum;
        QTest::newRow("serviço sem quantidade, valor 0")
            << 1 << "TROCA" << "0" << "0" << "JOSE" << "" << false << CampoEntrada::Valor;
        QTest::newRow("serviço sem descrição") << 1 << "" << "1" << "5" << "JOSE" << "" << false << CampoEntrada::Descricao;
        QTest::newRow("terceiro de valor 0") << 2 << "RETIFICA" << "" << "0" << "JOSE" << "OFICINA" << true
                                             << CampoEntrada::Valor;
        QTest::newRow("terceiro sem fornecedor")
            << 2 << "RETIFICA" << "" << "9" << "JOSE" << "" << false << CampoEntrada::Fornecedor;
        QTest::newRow("terceiro sem funcionário, valor 0")
            << 2 << "RETIFICA" << "" << "0" << "" << "OFICINA" << false << CampoEntrada::Funcionario;
    }
    void entradasAceitasEFoco()
    {
        QFETCH(int, grupo);
        QFETCH(QString, codigoOuDescricao);
        QFETCH(QString, quant);
        QFETCH(QString, valor);
        QFETCH(QString, funcionario);
        QFETCH(QString, fornecedor);
        QFETCH(bool, valida);
        QFETCH(CampoEntrada, foco);
        vendas::Validacao v;
        if (grupo == 0) {
            vendas::EntradaProduto e = produto("X", quant.toLatin1(), valor.toLatin1());
            e.codigo = codigoOuDescricao;
            e.funcionario = funcionario;
            v = vendas::validarProduto(e);
        } else if (grupo == 1) {
            vendas::EntradaServico e = servico("X", quant.toLatin1(), valor.toLatin1());
            e.descricao = codigoOuDescricao;
            e.funcionario = funcionario;
            v = vendas::validarServico(e);
        } else {
            vendas::EntradaTerceiro e;
            e.descricao = codigoOuDescricao;
            e.valor = m(valor.toLatin1());
            e.funcionario = funcionario;
            e.fornecedor = fornecedor;
            v = vendas::validarTerceiro(e);
        }
        QCOMPARE(v.valida, valida);
        if (!valida)
            QCOMPARE(v.foco, foco);
    }

    void posicoes_data()
    {
        QTest::addColumn<QString>("acoes"); // "+D2": line D at Ordem 2; "-1": delete list line 1; "^2"/"v2": move up/down
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem ações") << "" << "A1 B2 C3";
        QTest::newRow("inclusão na posição 2 de 3") << "+D2" << "A1 B3 C4 D2";
        QTest::newRow("Ordem 0: no fim") << "+D0" << "A1 B2 C3 D4";
        QTest::newRow("Ordem além do fim: nada abre") << "+D9" << "A1 B2 C3 D9";
        QTest::newRow("excluir a posição 2 de 3") << "-1" << "A1 C2";
        QTest::newRow("subir a terceira") << "^2" << "A1 B3 C2";
        QTest::newRow("descer a primeira") << "v0" << "A2 B1 C3";
        QTest::newRow("subir a primeira: nada") << "^0" << "A1 B2 C3";
        QTest::newRow("descer a última: nada") << "v2" << "A1 B2 C3";
        // A delete renumbers the lines as listed, whatever their positions were.
        QTest::newRow("mover e excluir") << "^2 -0" << "B1 C2";
        QTest::newRow("descer e excluir a última") << "v0 -2" << "A1 B2";
        QTest::newRow("mover e incluir na posição 2") << "^2 +D2" << "A1 B4 C3 D2";
    }
    void posicoes()
    {
        QFETCH(QString, acoes);
        QFETCH(QString, esperado);
        ItensOS itens = tresLinhas();
        for (const QString &acao : acoes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = acao.mid(acao.startsWith(QLatin1Char('+')) ? 2 : 1).toInt();
            switch (acao.at(0).toLatin1()) {
            case '+': {
                const QByteArray d = acao.mid(1, 1).toLatin1();
                itens.inserir(ItensOS::linhaServico(servico(d.constData(), "1", "1"), kJose, kUsuario), n);
                break;
            }
            case '-': itens.remover(n); break;
            case '^': itens.subir(n); break;
            case 'v': itens.descer(n); break;
            }
        }
        QCOMPARE(ordens(itens), esperado);
    }

    void umaLinhaEOrdem1DividemAPosicao()
    {
        ItensOS itens;
        itens.inserir(ItensOS::linhaServico(servico("A", "1", "1"), kJose, kUsuario), 0);
        itens.inserir(ItensOS::linhaServico(servico("B", "1", "1"), kJose, kUsuario), 1);
        QCOMPARE(ordens(itens), QStringLiteral("A1 B1"));
        itens.RenumerarItens();
        QCOMPARE(ordens(itens), QStringLiteral("A1 B2"));
    }

    void totais_data()
    {
        QTest::addColumn<QString>("descontoProduto");
        QTest::addColumn<QString>("descontoServico");
        QTest::addColumn<QString>("locomocao");
        QTest::addColumn<QString>("total");
        // Products 10,00 and services 20,00, outsourced 5,00.
        QTest::newRow("sem desconto") << "0" << "0" << "0" << "35";
        QTest::newRow("desconto de produto 15: além dos produtos") << "15" << "0" << "0" << "20";
        QTest::newRow("desconto negativo ignorado") << "-5" << "-3" << "0" << "35";
        QTest::newRow("os dois descontos e a locomoção") << "1" << "2.5" << "40" << "71.5";
        QTest::newRow("sem limite inferior") << "30" << "30" << "0" << "-25";
    }
    void totais()
    {
        QFETCH(QString, descontoProduto);
        QFETCH(QString, descontoServico);
        QFETCH(QString, locomocao);
        QFETCH(QString, total);
        ItensOS itens;
        itens.inserir(ItensOS::linhaProduto(produto("P1", "2", "5"), kJose, kUsuario), 0);
        itens.inserir(ItensOS::linhaServico(servico("TROCA", "1", "20"), kJose, kUsuario), 0);
        vendas::EntradaTerceiro t;
        t.descricao = QStringLiteral("RETIFICA");
        t.valor = m("5");
        itens.inserir(ItensOS::linhaTerceiro(t, kJose, {}, kUsuario), 0);
        const vendas::TotaisOS r = itens.CalcularTotais(m(descontoProduto.toLatin1()), m(descontoServico.toLatin1()),
                                                        m(locomocao.toLatin1()));
        QCOMPARE(r.produtos, m("10"));
        QCOMPARE(r.servicos, m("20"));
        QCOMPARE(r.terceiros, m("5"));
        QCOMPARE(r.total, m(total.toLatin1()));
    }

    void aQuantidadeEditadaNaGradeValeParaAMescla()
    {
        // The grid shows QUANT x VALOR; a merge averages what the user sees,
        // not the total the line had before the edit.
        ItensOS itens;
        itens.inserir(ItensOS::linhaProduto(produto("P1", "2", "10"), kJose, kUsuario), 0);
        itens.alterarQuantidade(0, m("5"));
        itens.mesclarProduto(0, produto("P1", "1", "10"), kJose, kUsuario);
        QCOMPARE(itens.at(0).valor, m("10"));
        QCOMPARE(itens.at(0).quant, m("6"));
    }

    void registroDeAuditoria()
    {
        LinhaOS l;
        l.produto = QStringLiteral("P1");
        l.descricao = QStringLiteral("PARAFUSO");
        QCOMPARE(vendas::registroAuditoria(QStringLiteral("57"), l), QStringLiteral(" OS -> 57  P1-PARAFUSO"));
        QCOMPARE(vendas::registroAuditoria(QString(), l), QStringLiteral(" OS ->   P1-PARAFUSO"));
    }

    void ordemDoCampo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("ordem");
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("2,9: a parte inteira") << "2.9" << 2;
        QTest::newRow("0: nenhuma") << "0" << 0;
        QTest::newRow("negativa: nenhuma") << "-3" << 0;
    }
    void ordemDoCampo()
    {
        QFETCH(QString, valor);
        QFETCH(int, ordem);
        QCOMPARE(vendas::ordemDe(m(valor.toLatin1())), ordem);
    }
};

QTEST_APPLESS_MAIN(TestItensOS)
#include "tst_itens_os.moc"
