// The export of the active products to the cash register's CADAPROD table:
// the rows read back field by field, products left out, the old table kept
// whole when writing fails, and the form's messages.

#include "exchange/ExportacaoRegistradoraRules.h"
#include "exchange/untExportaProdutoRegistradora.h"
#include "platform/dbase/DbfTable.h"
#include "platform/widgets/Messages.h"
#include "support/LojaTeste.h"
#include "support/PastaPequena.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qel::dbase::DbfReader;
using qel::dbase::DbfWriter;
using qel::dbase::FieldDef;
using shopsql::run;

namespace {

// The register's table as its software makes it (a part of its fields).
const QList<FieldDef> kCampos{
    {"CODIGO12", 'C', 12, 0}, {"DIG_CON1", 'C', 1, 0},  {"DESC_MAQ", 'C', 18, 0}, {"DESCRICAO", 'C', 40, 0},
    {"DESC_ET1", 'C', 15, 0}, {"PRECO_U", 'N', 10, 2},  {"ICMS", 'N', 5, 2},      {"DEPTO_C", 'C', 2, 0},
    {"ETIQUETA", 'C', 1, 0},  {"VENDA", 'N', 10, 2},    {"DATA_EN", 'D', 8, 0},   {"UNIDADE", 'C', 3, 0},
    {"GRUPO", 'C', 2, 0},     {"FORA", 'C', 5, 0},      {"DATA_A", 'D', 8, 0},    {"ETIQN", 'C', 1, 0},
};

bool criarTabela(const QString &arquivo, int registros = 1)
{
    DbfWriter w;
    if (!w.create(arquivo, kCampos, 0x02))
        return false;
    for (int i = 0; i < registros; ++i)
        if (!w.append({QStringLiteral("ANTIGO%1").arg(i)}))
            return false;
    return w.close();
}

QByteArray bytesDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestExportacaoRegistradora : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QTemporaryDir m_registradora;

    QString tabela() const { return QDir(m_registradora.path()).filePath("CADAPROD.DBF"); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        QVERIFY(m_registradora.isValid());
        run(m_loja->conexao(), "DELETE FROM PRODUTO");
        run(m_loja->conexao(), "UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO, ICMS, DEPARTAMENTO) "
                               "VALUES (90, 'BEBIDAS', 18, '05') MATCHING (COD_GRUPO)");
        const QString produto = "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, DESCRICAO_RESUMIDA, COD_GRUPO, "
                                "COD_UNIDADE, PRECO_VENDA, ATIVO) VALUES (?, ?, ?, ?, ?, ?, ?)";
        run(m_loja->conexao(), produto,
            {"A1", QStringLiteral("SUCO DE MAÇÃ NATURAL GARRAFA DE VIDRO 1 LITRO"), "SUCO MACA NATURAL1LT", 90, "GF", 7.5, "S"});
        run(m_loja->conexao(), produto, {"B2", "SEM GRUPO", "", 999, "UN", 1, "S"});
        run(m_loja->conexao(), produto, {"1234567890123", "CODIGO LONGO", "", 90, "UN", 2, "S"});
        run(m_loja->conexao(), produto, {"D4", "INATIVO", "", 90, "UN", 3, "N"});
        run(m_loja->conexao(), produto, {"123456789012", "DOZE", QStringLiteral("AÇÃO"), 90, "KG", 1234.567, "S"});
    }
    void cleanupTestCase() { m_loja.reset(); }

    void testeDeComunicacao()
    {
        trocadados::TabelaRegistradora t;
        QCOMPARE(trocadados::testarComunicacao("  ", &t), QString::fromUtf8(trocadados::kMsgInformeCaminho));
        // A folder without the table is stored all the same.
        QTemporaryDir vazia;
        QCOMPARE(trocadados::testarComunicacao(vazia.path(), &t),
                 QString::fromUtf8(trocadados::kMsgErroConexaoRegistradora));
        QVERIFY(!t.conectada());
        QCOMPARE(Configuracao::texto(Chave::CaminhoRegistradora), vazia.path());
        // The name in any case.
        const QString minusculo = QDir(m_registradora.path()).filePath("cadaprod.dbf");
        QVERIFY(criarTabela(minusculo));
        QCOMPARE(trocadados::testarComunicacao(m_registradora.path(), &t), QString());
        QCOMPARE(t.arquivo, minusculo);
        QCOMPARE(t.campos, kCampos);
        QVERIFY(trocadados::avisoIndices(t).isEmpty());
        QFile::remove(minusculo);
        // An index beside the table is named in a warning.
        QVERIFY(criarTabela(tabela()));
        QFile indice(QDir(m_registradora.path()).filePath("CADAPROD.MDX"));
        QVERIFY(indice.open(QIODevice::WriteOnly));
        indice.close();
        QCOMPARE(trocadados::testarComunicacao(m_registradora.path(), &t), QString());
        QVERIFY(trocadados::avisoIndices(t).contains("CADAPROD.MDX"));
        indice.remove();
    }

    // Three products with a group: one too long for CODIGO12 is left out
    // and named; the others read back field by field.
    void exportacao()
    {
        QVERIFY(criarTabela(tabela(), 3));
        trocadados::TabelaRegistradora t;
        QCOMPARE(trocadados::testarComunicacao(m_registradora.path(), &t), QString());
        const QDate hoje(2027, 1, 5);
        int ultimo = 0;
        const auto r = trocadados::exportarProdutos(m_loja->conexao(), t, hoje, [&](int feitos, int) { ultimo = feitos; });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.enviados, 2);
        QCOMPARE(ultimo, 3);
        QCOMPARE(r.naoEnviados, QStringList{"1234567890123: código maior que 12 posições"});
        QVERIFY(trocadados::mensagemNaoEnviados(r).contains("1234567890123"));
        QVERIFY(!QFile::exists(QDir(m_registradora.path()).filePath("CADAPROD_novo.dbf")));

        DbfReader l;
        QVERIFY2(l.open(tabela()), qPrintable(l.error()));
        QCOMPARE(l.fields(), kCampos);
        QCOMPARE(l.recordCount(), 2);
        QVERIFY(l.next());
        QCOMPARE(l.value("CODIGO12").toString(), QStringLiteral("123456789012"));
        QCOMPARE(l.raw(l.indexOf("DESC_MAQ")), QByteArray("A\x80\xC7O").leftJustified(18));
        QCOMPARE(l.value("DESC_MAQ").toString(), QStringLiteral("AÇÃO"));
        QCOMPARE(l.raw(l.indexOf("PRECO_U")), QByteArray("   1234.57"));
        QCOMPARE(l.value("UNIDADE").toString(), QStringLiteral("KG"));
        QVERIFY(l.next());
        QCOMPARE(l.value("CODIGO12").toString(), QStringLiteral("0000000000A1"));
        QCOMPARE(l.value("DIG_CON1").toString(), QStringLiteral("1"));
        QCOMPARE(l.value("DESC_MAQ").toString(), QStringLiteral("SUCO MACA NATURAL1"));
        QCOMPARE(l.value("DESCRICAO").toString(), QStringLiteral("SUCO DE MAÇÃ NATURAL GARRAFA DE VIDRO 1"));
        QCOMPARE(l.value("DESC_ET1").toString(), QString());
        QCOMPARE(l.value("PRECO_U").toDouble(), 7.5);
        QCOMPARE(l.value("ICMS").toDouble(), 18.0);
        QCOMPARE(l.value("DEPTO_C").toString(), QStringLiteral("05"));
        QCOMPARE(l.value("ETIQUETA").toString(), QStringLiteral("S"));
        QCOMPARE(l.raw(l.indexOf("VENDA")), QByteArray("      0.00"));
        QCOMPARE(l.value("DATA_EN").toDate(), hoje);
        QCOMPARE(l.value("DATA_A").toDate(), hoje);
        QCOMPARE(l.value("GRUPO").toString(), QStringLiteral("01"));
        QCOMPARE(l.value("ETIQN").toString(), QStringLiteral("1"));
        QCOMPARE(l.value("FORA").toString(), QString()); // a field the export does not fill
        QVERIFY(!l.next());
    }

    // No active product: the table is emptied and that is a success.
    void semProdutoAtivo()
    {
        QVERIFY(criarTabela(tabela(), 2));
        run(m_loja->conexao(), "UPDATE PRODUTO SET ATIVO = 'N'");
        trocadados::TabelaRegistradora t;
        QCOMPARE(trocadados::testarComunicacao(m_registradora.path(), &t), QString());
        const auto r = trocadados::exportarProdutos(m_loja->conexao(), t, QDate(2027, 1, 5));
        run(m_loja->conexao(), "UPDATE PRODUTO SET ATIVO = 'S' WHERE ID_PRODUTO <> 'D4'");
        QVERIFY(r.ok);
        DbfReader l;
        QVERIFY(l.open(tabela()));
        QCOMPARE(l.recordCount(), 0);
    }

    // A full disk while the new table is written: the old one stays byte for byte.
    void discoCheio()
    {
        testkit::PastaPequena disco(testenv::processTempDir() + "/registradora_cheia", 64);
        if (!disco.valida())
            QSKIP(qPrintable(disco.motivo()));
        const QString arquivo = disco.arquivo("CADAPROD.DBF");
        QVERIFY(criarTabela(arquivo, 5));
        const QByteArray antes = bytesDe(arquivo);
        trocadados::TabelaRegistradora t;
        QCOMPARE(trocadados::testarComunicacao(disco.caminho(), &t), QString());
        QVERIFY(disco.encher());
        const auto r = trocadados::exportarProdutos(m_loja->conexao(), t, QDate(2027, 1, 5));
        disco.esvaziar();
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QCOMPARE(bytesDe(arquivo), antes);
        QCOMPARE(QDir(disco.caminho()).entryList(QDir::Files), QStringList{"CADAPROD.DBF"});
    }

    // The form: the stored folder shown, the export from its button, then closed.
    void formulario()
    {
        QVERIFY(criarTabela(tabela(), 1));
        QVERIFY(Configuracao::gravar(Chave::CaminhoRegistradora, m_registradora.path()));
        TfrmExportaProdutoRegistradora form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Exportar Dados para Registradora"));
        QCOMPARE(form.edtCaminho->text(), QDir::toNativeSeparators(m_registradora.path()));
        form.show();
        qel::msg::ScriptedAnswers respostas;
        form.btbtnIniciar->click();
        QCOMPARE(respostas.texts().value(0), QString::fromUtf8(trocadados::kMsgEnvioConcluido));
        QCOMPARE(respostas.texts().size(), 2); // the product left out
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // An empty folder after a test that connected: the message, then the
        // export through the earlier table.
        TfrmExportaProdutoRegistradora outra;
        outra.btbtnTestar->click();
        outra.edtCaminho->clear();
        respostas.clear();
        outra.btbtnIniciar->click();
        QCOMPARE(respostas.texts().value(0), QString::fromUtf8(trocadados::kMsgInformeCaminho));
        QCOMPARE(respostas.texts().value(1), QString::fromUtf8(trocadados::kMsgEnvioConcluido));

        // No table in the folder: both messages, nothing sent.
        QTemporaryDir vazia;
        TfrmExportaProdutoRegistradora terceira;
        terceira.edtCaminho->setText(vazia.path());
        respostas.clear();
        terceira.btbtnIniciar->click();
        QCOMPARE(respostas.texts(), QStringList({QString::fromUtf8(trocadados::kMsgErroConexaoRegistradora),
                                                 QString::fromUtf8(trocadados::kMsgNaoConectado)}));
    }
};

QTEST_MAIN(TestExportacaoRegistradora)
#include "tst_exportacao_registradora.moc"
