// Saving through the data module against the shop database: a document and
// its items in one transaction (data::GravacaoDocumento) and a single dataset
// (TDados::Gravar). A refused save reports only after the rollback, so the
// message on screen holds no lock another workstation waits on; every row
// typed is still pending afterwards and the next save writes it once; times
// stored at the server's full precision do not make a row unsaveable.

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "support/Concorrencia.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <functional>

using shopsql::run;
using shopsql::scalar;

namespace {

// Answers like ScriptedAnswers, running `antes` while the box is on screen.
class RespostaComAcao : public qel::msg::ScriptedAnswers {
public:
    std::function<void()> antes;
    qel::msg::Answer respond(qel::msg::Kind kind, const QString &text, QWidget *parent) override
    {
        if (antes)
            antes();
        return ScriptedAnswers::respond(kind, text, parent);
    }
};

struct Documento {
    QString cabecalho, chave, marca, total; // header table, key, a text column, a number column
    QString itens, produto, descricao, quantidade;
    int tamanhoDescricao;
    data::ModoItens modo;
    QString camposObrigatorios; // "COLUNA=valor;..." of a new header and of an item
};

const Documento kVenda{"VENDA", "ID_CONTROLE", "OBS_VENDA", "TOTAL_VENDA",
                       "ITEM_VENDA", "ID_PRODUTO", "DESCRICAO_PROD", "QUANTIDADE", 60,
                       data::ModoItens::ExcluirEReinserir, "CODIGO_CLI=1;ID_USUARIO=1;COD_PAGAMENTO=1"};
const Documento kOrdem{"ORDESERV", "NUMOS", "RESPONSAVEL", "TOTAL",
                       "ITENSERV", "PRODUTO", "DESCPRODUTO", "QUANT", 250,
                       data::ModoItens::LinhaALinha, "TIPO=P"};

void preencher(ds::ClientDataSet &dados, const QString &campos)
{
    for (const QString &par : campos.split(';', Qt::SkipEmptyParts))
        dados.fieldByName(par.section('=', 0, 0)).setValue(par.section('=', 1));
}

// A new sale typed in memory, with the data module's handlers, ready to save.
struct VendaNova {
    VendaNova(TDados &dados, const QStringList &itensDigitados)
        : venda(dados.Conexao)
        , itens(dados.Conexao)
        , documento(dados, venda)
    {
        dados.ligarTratadores(venda);
        dados.ligarTratadores(itens);
        venda.setSql("SELECT * FROM VENDA WHERE ID_CONTROLE IS NULL");
        venda.open();
        itens.setSql("SELECT * FROM ITEM_VENDA WHERE ID_CONTROLE IS NULL");
        itens.open();
        venda.append();
        preencher(venda, kVenda.camposObrigatorios);
        for (const QString &item : itensDigitados) {
            itens.append();
            preencher(itens, item);
        }
        itens.post();
        documento.itens(itens, {"ID_CONTROLE"}, data::ModoItens::ExcluirEReinserir, "ID_PRODUTO");
    }
    ds::ClientDataSet venda;
    ds::ClientDataSet itens;
    data::GravacaoDocumento documento;
};

} // namespace

Q_DECLARE_METATYPE(Documento)

class TestGravacao : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection m_outra; // another workstation

    fb::Connection &db() { return m_loja->conexao(); }

    // What another workstation tries without waiting; the error, empty when
    // nothing held it up. Rolled back either way.
    QString semEsperar(const QString &sql)
    {
        fb::TransactionOptions semEspera;
        semEspera.wait = false;
        fb::Transaction tx(m_outra, semEspera);
        try {
            fb::Statement statement(tx, sql);
            if (statement.kind() == fb::StatementKind::Select) {
                fb::ResultSet rows = statement.open(tx);
                rows.next();
            } else {
                statement.execute(tx);
            }
        } catch (const fb::Error &erro) {
            return erro.message();
        }
        return {};
    }

    double estoque(const char *produto)
    {
        return scalar(db(), "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = ?", {QString::fromLatin1(produto)})
            .toDouble();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_outra.attach(m_loja->parametros());
    }

    void cleanupTestCase()
    {
        m_outra.detach();
        m_loja.reset();
    }

    void init()
    {
        for (const char *tabela : {"ITEM_VENDA", "VENDA", "ITENSERV", "ORDESERV", "PRODUTO"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        for (const char *produto : {"P1", "P2"})
            run(db(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL) "
                      "VALUES (?, 'PRODUTO', 1, 100, 100)", {QString::fromLatin1(produto)});
        m_loja->dados().ErroGravacao = false;
    }

    void produtosDosItensTravadosDuranteAGravacao()
    {
        // More products than one block of locks takes.
        QStringList itens;
        for (int i = 1; i <= 40; ++i) {
            const QString codigo = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
            run(db(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO) VALUES (?, 'TRAVA', 1)", {codigo});
            itens << QStringLiteral("ID_PRODUTO=%1;QUANTIDADE=1;ORCAMENTO=N").arg(codigo);
        }
        TDados &dados = m_loja->dados();
        VendaNova venda(dados, itens);
        QStringList travados, livres;
        venda.documento.depois([&](ds::UnitOfWork &) {
            for (const char *codigo : {"T01", "T32", "T33", "T40"})
                travados << semEsperar(QStringLiteral("SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = '%1' WITH LOCK")
                                           .arg(QLatin1String(codigo)));
            livres << semEsperar("SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = 'P2' WITH LOCK");
            return true;
        });
        QCOMPARE(venda.documento.gravar(), data::Gravacao::Gravado);
        QCOMPARE(travados.size(), 4);
        for (const QString &erro : std::as_const(travados))
            QVERIFY2(!erro.isEmpty(), "a product of the items was not locked");
        QCOMPARE(livres, QStringList{QString()});
        QCOMPARE(venda.documento.tentativasFeitas(), 1);
    }

    void documentoRecusadoNaoPrendeOutraEstacaoENadaSePerde_data()
    {
        QTest::addColumn<Documento>("doc");
        QTest::addColumn<bool>("novo");
        QTest::newRow("venda nova, itens excluídos e reinseridos") << kVenda << true;
        QTest::newRow("venda gravada, itens excluídos e reinseridos") << kVenda << false;
        QTest::newRow("ordem de serviço nova, itens linha a linha") << kOrdem << true;
        QTest::newRow("ordem de serviço gravada, itens linha a linha") << kOrdem << false;
    }
    void documentoRecusadoNaoPrendeOutraEstacaoENadaSePerde()
    {
        QFETCH(Documento, doc);
        QFETCH(bool, novo);
        TDados &dados = m_loja->dados();
        ds::ClientDataSet cabecalho(db()), itens(db());
        dados.ligarTratadores(cabecalho);
        dados.ligarTratadores(itens);

        QVariant chave;
        if (!novo) {
            chave = shopsql::insertReturning(db(), doc.cabecalho == "VENDA"
                                                       ? "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, "
                                                         "OBS_VENDA) VALUES (1, 1, 1, 'GRAVADA') RETURNING ID_CONTROLE"
                                                       : "INSERT INTO ORDESERV (RESPONSAVEL) VALUES ('GRAVADA') "
                                                         "RETURNING NUMOS");
            run(db(), QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5%6) VALUES (?, 'P1', 'GRAVADO', 1%7)")
                          .arg(doc.itens, doc.chave, doc.produto, doc.descricao, doc.quantidade,
                               doc.cabecalho == "VENDA" ? ", ORCAMENTO" : ", TIPO",
                               doc.cabecalho == "VENDA" ? ", 'N'" : ", 'P'"),
                {chave});
            QCOMPARE(estoque("P1"), 99.0);
        }
        cabecalho.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :CHAVE").arg(doc.cabecalho, doc.chave));
        cabecalho.setParam("CHAVE", chave);
        cabecalho.open();
        itens.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :CHAVE").arg(doc.itens, doc.chave));
        itens.setParam("CHAVE", chave);
        itens.open();

        if (novo) {
            cabecalho.append();
            preencher(cabecalho, doc.cabecalho == "VENDA" ? doc.camposObrigatorios : QString());
            cabecalho.fieldByName(doc.marca).setValue("NOVA");
            itens.append();
            preencher(itens, doc.cabecalho == "VENDA" ? QString("ORCAMENTO=N") : doc.camposObrigatorios);
            itens.fieldByName(doc.produto).setValue("P1");
        } else {
            QCOMPARE(itens.recordCount(), 1);
            itens.first();
        }
        itens.fieldByName(doc.descricao).setValue("PRIMEIRO");
        itens.fieldByName(doc.quantidade).setValue(3);
        QVERIFY(itens.post());
        cabecalho.fieldByName(doc.total).setValue(50);
        QVERIFY(cabecalho.post());
        // The second item is refused by the server: its text is too long.
        itens.append();
        preencher(itens, doc.cabecalho == "VENDA" ? QString("ORCAMENTO=N") : doc.camposObrigatorios);
        itens.fieldByName(doc.produto).setValue("P2");
        itens.fieldByName(doc.quantidade).setValue(2);
        itens.fieldByName(doc.descricao).setValue(QString(doc.tamanhoDescricao + 1, 'X'));
        QVERIFY(itens.post());

        RespostaComAcao caixas;
        QStringList bloqueios;
        caixas.antes = [&] {
            // The header row and the products the save locked are free again.
            if (!novo)
                bloqueios << semEsperar(QStringLiteral("UPDATE %1 SET %2 = 'OUTRA' WHERE %3 = %4")
                                            .arg(doc.cabecalho, doc.marca, doc.chave, chave.toString()));
            bloqueios << semEsperar("SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = 'P1' WITH LOCK");
            bloqueios << semEsperar("SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = 'P2' WITH LOCK");
        };
        auto gravacao = [&] {
            data::GravacaoDocumento documento(dados, cabecalho);
            documento.itens(itens, {data::Vinculo(doc.chave)}, doc.modo, doc.produto);
            return documento.gravar();
        };
        QCOMPARE(gravacao(), data::Gravacao::Corrigir); // the text can be shortened and saved again
        QCOMPARE(caixas.shown().size(), 1);
        QCOMPARE(caixas.texts().first(),
                 QStringLiteral("Um texto informado é maior do que o campo aceita (no máximo %1 caracteres): nada foi "
                                "gravado. Corrija e grave de novo.")
                     .arg(doc.tamanhoDescricao));
        QCOMPARE(bloqueios, QStringList(QList<QString>(bloqueios.size(), QString())));

        // Nothing written, and everything in memory as the user left it.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(doc.cabecalho)).toInt(), novo ? 0 : 1);
        QCOMPARE(estoque("P1"), novo ? 100.0 : 99.0);
        QCOMPARE(estoque("P2"), 100.0);
        QCOMPARE(cabecalho.changeCount(), 1);
        QCOMPARE(cabecalho.rowState(), novo ? ds::RowState::Inserted : ds::RowState::Modified);
        QCOMPARE(cabecalho.fieldByName(doc.chave).value(), chave); // a new key is taken back
        QCOMPARE(itens.recordCount(), 2);
        QCOMPARE(itens.changeCount(), 2);
        itens.first();
        QCOMPARE(itens.rowState(), novo ? ds::RowState::Inserted : ds::RowState::Modified);
        QCOMPARE(itens.fieldByName(doc.chave).value(), chave);
        QCOMPARE(itens.fieldByName(doc.quantidade).asFloat(), 3.0);
        itens.next();
        QCOMPARE(itens.rowState(), ds::RowState::Inserted);
        QVERIFY(itens.fieldByName(doc.chave).isNull());
        QCOMPARE(itens.fieldByName(doc.descricao).asString().size(), doc.tamanhoDescricao + 1);

        // Corrected, it saves once: one header, two items, the stock moved once.
        itens.fieldByName(doc.descricao).setValue("SEGUNDO");
        QVERIFY(itens.post());
        caixas.clear();
        QCOMPARE(gravacao(), data::Gravacao::Gravado);
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(cabecalho.changeCount() + itens.changeCount(), 0);
        const QVariant gravada = cabecalho.fieldByName(doc.chave).value();
        QVERIFY(!gravada.isNull());
        QCOMPARE(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(doc.cabecalho)).toInt(), 1);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT %1 FROM %2").arg(doc.total, doc.cabecalho)).toDouble(), 50.0);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT LIST(%1, ',') FROM (SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 1)")
                                  .arg(doc.descricao, doc.itens, doc.chave),
                        {gravada})
                     .toString(),
                 QStringLiteral("PRIMEIRO,SEGUNDO"));
        QCOMPARE(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(doc.itens)).toInt(), 2);
        QCOMPARE(estoque("P1"), 97.0);
        QCOMPARE(estoque("P2"), 98.0);
    }

    void passoExtraRecusadoDesfazTudo()
    {
        VendaNova nova(m_loja->dados(), {"ID_PRODUTO=P1;QUANTIDADE=4;ORCAMENTO=N"});
        qel::msg::ScriptedAnswers caixas;
        QVariant chaveNoPasso;
        nova.documento.depois([&](ds::UnitOfWork &unidade) {
            chaveNoPasso = nova.venda.fieldByName("ID_CONTROLE").value();
            // An extra row the server refuses: a product code that exists.
            run(unidade.transaction(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO) "
                                       "VALUES ('P1', 'DUPLICADO', 1)");
            return true;
        });
        QCOMPARE(nova.documento.gravar(), data::Gravacao::Corrigir);
        QVERIFY(!chaveNoPasso.isNull()); // the step ran with the header's key
        QCOMPARE(caixas.texts(), QStringList{"Já existe um registro com esta identificação cadastrado"});
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 0);
        QCOMPARE(estoque("P1"), 100.0);
        QVERIFY(nova.venda.fieldByName("ID_CONTROLE").isNull());
        QCOMPARE(nova.itens.changeCount(), 1);
        QVERIFY(nova.itens.fieldByName("ID_CONTROLE").isNull());
    }

    void outraEstacaoNoMesmoProdutoEsperaETentaDeNovo()
    {
        // Another workstation's sale holds product P1 and commits a moment
        // later: this save waits at the product, conflicts, and runs again.
        fb::Transaction outraVenda(m_outra);
        outraVenda.execute("UPDATE PRODUTO SET ESTOQUE_CONTABIL = ESTOQUE_CONTABIL - 10 WHERE ID_PRODUTO = 'P1'");
        VendaNova nova(m_loja->dados(), {"ID_PRODUTO=P2;QUANTIDADE=1;ORCAMENTO=N",
                                         "ID_PRODUTO=P1;QUANTIDADE=1;ORCAMENTO=N"});
        qel::msg::ScriptedAnswers caixas;
        data::Gravacao gravacao = data::Gravacao::Corrigir;
        QVERIFY(testkit::liberarQuandoEsperar(m_outra, [&] { outraVenda.commit(); },
                                              [&] { gravacao = nova.documento.gravar(); }));
        QCOMPARE(gravacao, data::Gravacao::Gravado);
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(estoque("P1"), 89.0);
        QCOMPARE(estoque("P2"), 99.0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_VENDA I JOIN VENDA V ON V.ID_CONTROLE = I.ID_CONTROLE")
                     .toInt(),
                 2);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 1);
    }

    void exclusaoDoDocumento_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("excluída: itens e estoque de volta") << "ok";
        QTest::newRow("alterada por outra estação: nada sai") << "outra";
        QTest::newRow("recusada por uma regra: nada sai") << "regra";
    }
    void exclusaoDoDocumento()
    {
        QFETCH(QString, caso);
        TDados &dados = m_loja->dados();
        const QVariant chave = shopsql::insertReturning(
            db(), "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO) VALUES (1, 1, 1) RETURNING ID_CONTROLE");
        for (const char *produto : {"P2", "P1"})
            run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (?, ?, 5, 'N')",
                {chave, QString::fromLatin1(produto)});
        ds::ClientDataSet venda(db()), itens(db());
        dados.ligarTratadores(venda);
        dados.ligarTratadores(itens);
        venda.setSql("SELECT * FROM VENDA WHERE ID_CONTROLE = :C");
        venda.setParam("C", chave);
        venda.open();
        itens.setSql("SELECT * FROM ITEM_VENDA WHERE ID_CONTROLE = :C");
        itens.setParam("C", chave);
        itens.open();
        if (caso == "outra")
            run(m_outra, "UPDATE VENDA SET OBS_VENDA = 'OUTRA'");

        qel::msg::ScriptedAnswers caixas;
        data::GravacaoDocumento exclusao(dados, venda);
        exclusao.itens(itens, {"ID_CONTROLE"}, data::ModoItens::ExcluirEReinserir, "ID_PRODUTO");
        bool passou = false;
        int vendasDeFora = -1;
        exclusao.depois([&](ds::UnitOfWork &unidade) -> bool {
            passou = true;
            // The step sees the items gone in its transaction; outside nothing has changed yet.
            vendasDeFora = scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt();
            fb::Statement contar(unidade.transaction(), "SELECT COUNT(*) FROM ITEM_VENDA");
            fb::ResultSet r = contar.open(unidade.transaction());
            r.next();
            if (r.value(0).toInt() != 0)
                return false;
            if (caso == "regra")
                throw data::RecusaGravacao("Esta venda possui parcelas recebidas! Tecle <ENTER>.");
            return true;
        });
        const data::Gravacao resultado = exclusao.excluir();
        QCOMPARE(exclusao.tentativasFeitas(), 1);
        if (passou)
            QCOMPARE(vendasDeFora, 1);
        if (caso == "ok") {
            QCOMPARE(resultado, data::Gravacao::Gravado);
            QCOMPARE(caixas.texts(), QStringList());
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 0);
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_VENDA").toInt(), 0);
            QCOMPARE(estoque("P1"), 100.0);
            QCOMPARE(estoque("P2"), 100.0);
            return;
        }
        QCOMPARE(passou, caso == "regra");
        QCOMPARE(resultado, caso == "outra" ? data::Gravacao::Fechar : data::Gravacao::Corrigir);
        QCOMPARE(caixas.texts(), QStringList{caso == "outra" ? "Este registro foi alterado ou excluído por outro usuário"
                                                             : "Esta venda possui parcelas recebidas! Tecle <ENTER>."});
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 1);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_VENDA").toInt(), 2);
        QCOMPARE(estoque("P1"), 95.0);
        QCOMPARE(estoque("P2"), 95.0);
        // The header is still there in memory, as read.
        QCOMPARE(venda.recordCount(), 1);
        QCOMPARE(venda.changeCount(), 0);
        QCOMPARE(venda.fieldByName("ID_CONTROLE").value(), chave);
    }

    void somentePassos()
    {
        TDados &dados = m_loja->dados();
        qel::msg::ScriptedAnswers caixas;
        data::GravacaoDocumento passos(dados);
        passos.depois([&](ds::UnitOfWork &unidade) {
            run(unidade.transaction(), "UPDATE PRODUTO SET ESTOQUE_MINIMO = 7 WHERE ID_PRODUTO = 'P1'");
            run(unidade.transaction(), "UPDATE PRODUTO SET DESCRICAO_PRODUTO = ? WHERE ID_PRODUTO = 'P2'",
                {QString(61, 'X')});
            return true;
        });
        QCOMPARE(passos.gravar(), data::Gravacao::Corrigir);
        QCOMPARE(caixas.shown().size(), 1);
        QVERIFY(caixas.texts().first().startsWith("Um texto informado é maior do que o campo aceita (no máximo 60 "));
        QVERIFY(scalar(db(), "SELECT ESTOQUE_MINIMO FROM PRODUTO WHERE ID_PRODUTO = 'P1'").isNull());
    }

    void gravarUmConjunto_data()
    {
        QTest::addColumn<QString>("recusado"); // the value of the refused row
        QTest::addColumn<int>("gravacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("duplicidade: corrigir") << "P1" << int(data::Gravacao::Corrigir)
                                              << "Já existe um registro com esta identificação cadastrado";
        QTest::newRow("texto maior que a coluna: corrigir")
            << QString(28, 'X') << int(data::Gravacao::Corrigir)
            << "Um texto informado é maior do que o campo aceita (no máximo 27 caracteres)";
    }
    void gravarUmConjunto()
    {
        QFETCH(QString, recusado);
        QFETCH(int, gravacao);
        QFETCH(QString, mensagem);
        TDados &dados = m_loja->dados();
        ds::ClientDataSet &produtos = *dados.ClienteSecundario;
        produtos.close();
        produtos.setSql("SELECT ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO FROM PRODUTO ORDER BY ID_PRODUTO");
        produtos.open();
        produtos.fieldByName("DESCRICAO_PRODUTO").setValue("ALTERADO");
        QVERIFY(produtos.post());
        produtos.append();
        produtos.fieldByName("ID_PRODUTO").setValue(recusado);
        produtos.fieldByName("DESCRICAO_PRODUTO").setValue("NOVO");
        produtos.fieldByName("COD_GRUPO").setValue(1);
        QVERIFY(produtos.post());

        RespostaComAcao caixas;
        QString bloqueio;
        caixas.antes = [&] { bloqueio = semEsperar("UPDATE PRODUTO SET ESTOQUE_MINIMO = 1 WHERE ID_PRODUTO = 'P1'"); };
        QCOMPARE(int(dados.Gravar(produtos)), gravacao);
        QCOMPARE(bloqueio, QString());
        QCOMPARE(caixas.shown().size(), 1);
        QVERIFY2(caixas.texts().first().startsWith(mensagem), qPrintable(caixas.texts().first()));
        QCOMPARE(dados.ErroGravacao, gravacao == int(data::Gravacao::Fechar));
        QCOMPARE(produtos.changeCount(), 2);
        QCOMPARE(produtos.recordCount(), 3);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO_PRODUTO <> 'PRODUTO'").toInt(), 0);

        QVERIFY(produtos.locate("DESCRICAO_PRODUTO", "NOVO"));
        produtos.fieldByName("ID_PRODUTO").setValue("P3");
        QVERIFY(produtos.post());
        caixas.clear();
        QCOMPARE(dados.Gravar(produtos), data::Gravacao::Gravado);
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT LIST(ID_PRODUTO || '=' || DESCRICAO_PRODUTO, ' ') FROM "
                              "(SELECT * FROM PRODUTO ORDER BY ID_PRODUTO)").toString(),
                 QStringLiteral("P1=ALTERADO P2=PRODUTO P3=NOVO"));
    }

    void horasComFracaoDeMilissegundo_data()
    {
        QTest::addColumn<QString>("outraEstacao"); // empty: nobody else changed the row
        QTest::newRow("só este usuário altera") << "";
        QTest::newRow("outra estação muda a hora") << "UPDATE VENDA SET HORA = '10:00:00.1235'";
        QTest::newRow("outra estação muda o momento")
            << "UPDATE VENDA SET DATA_FINALIZADO = '2024-02-29 23:59:59.9998'";
    }
    void horasComFracaoDeMilissegundo()
    {
        QFETCH(QString, outraEstacao);
        TDados &dados = m_loja->dados();
        // Another program stored times at the server's full precision (1/10,000 s).
        run(db(), "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, HORA, DATA_FINALIZADO) "
                  "VALUES (1, 1, 1, '10:00:00.1234', '2024-02-29 23:59:59.9999')");
        ds::ClientDataSet &venda = *dados.ClienteTerciario;
        venda.close();
        venda.setSql("SELECT * FROM VENDA");
        venda.open();
        QCOMPARE(venda.fieldByName("HORA").asTime(), QTime(10, 0, 0, 123));
        if (!outraEstacao.isEmpty())
            run(m_outra, outraEstacao);
        venda.fieldByName("OBS_VENDA").setValue("ALTERADA");
        qel::msg::ScriptedAnswers caixas;
        const data::Gravacao gravacao = dados.Gravar(venda);
        const QString fracoes = scalar(db(), "SELECT CAST(HORA AS VARCHAR(13)) || ' ' || "
                                             "CAST(DATA_FINALIZADO AS VARCHAR(24)) FROM VENDA").toString();
        if (outraEstacao.isEmpty()) {
            QCOMPARE(gravacao, data::Gravacao::Gravado);
            QCOMPARE(caixas.texts(), QStringList());
            QCOMPARE(fracoes, QStringLiteral("10:00:00.1234 2024-02-29 23:59:59.9999"));
            // Saved again: it checks against the same stored values.
            venda.fieldByName("OBS_VENDA").setValue("DE NOVO");
            QCOMPARE(dados.Gravar(venda), data::Gravacao::Gravado);
            QCOMPARE(scalar(db(), "SELECT OBS_VENDA FROM VENDA").toString(), QStringLiteral("DE NOVO"));
        } else {
            QCOMPARE(gravacao, data::Gravacao::Fechar);
            QCOMPARE(caixas.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
            QVERIFY(scalar(db(), "SELECT OBS_VENDA FROM VENDA").isNull());
        }
    }
};

QTEST_MAIN(TestGravacao)
#include "tst_gravacao.moc"
