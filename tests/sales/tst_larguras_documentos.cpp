// The text edits of the document forms against the database itself: each
// edit that stores its text in a column takes that column's width, read here
// from the system tables, so a typed text never reaches the server too long.

#include "platform/firebird/Connection.h"
#include "sales/balcao/SessaoVenda.h"
#include "sales/balcao/untFecharVenda.h"
#include "sales/estoque/untControleEstoqueProduto.h"
#include "sales/orcamento/untControleOrcamento.h"
#include "sales/os/untEmissaoOS.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

// The rows name a form, a control and a column; the test opens the form and compares the control's
// limit with the width the database reports. One shop serves all rows, as they only read from it.
class TestLargurasDocumentos : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    // The length is kept with the field definition that RDB$FIELD_SOURCE points to, not with the
    // table's column, hence the join. It counts characters, as maxLength does, and not bytes. A
    // column without a character length gives 0. Names are compared as stored, in capitals.
    int larguraNoBanco(const QString &tabela, const QString &coluna)
    {
        return shopsql::scalar(m_loja->conexao(),
                               "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                               "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND "
                               "RF.RDB$FIELD_NAME = ?",
                               {tabela, coluna})
            .toInt();
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }

    void edicaoNaLarguraDaColuna_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        // Names the row "form.control", so a failure tells at once which edit is off. The plain C
        // strings are stored as QString, the type the columns declare.
        auto linha = [](const char *form, const char *controle, const char *tabela, const char *coluna) {
            QTest::addRow("%s.%s", form, controle) << form << controle << tabela << coluna;
        };
        linha("estoque", "edtNumero", "ESTOQUE_PRODUTO", "NUM_NOTA");
        linha("estoque", "edtObservacao", "ESTOQUE_PRODUTO", "OBSERVACAO");
        linha("orcamento", "edtCliente", "ORCAMENTO", "NOME_CLIENTE");
        linha("orcamento", "edtEndereco", "ORCAMENTO", "ENDERECO_CLIENTE");
        linha("orcamento", "edtTelefone", "ORCAMENTO", "TELEFONE_CLIENTE");
        linha("orcamento", "edtCelular", "ORCAMENTO", "CELULAR_CLIENTE");
        linha("orcamento", "edtInscricao", "ORCAMENTO", "IDENTIDADE_CLIENTE");
        linha("orcamento", "edtCNPJ", "ORCAMENTO", "CPF_CLIENTE");
        linha("orcamento", "cmbbxProduto", "ITEM_ORCAMENTO", "DESCRICAO_PRODUTO");
        linha("os", "edtDescricao", "VEICULO", "DESCRICAO");
        linha("os", "edtModelo", "VEICULO", "MODELO");
        linha("os", "edtMarca", "VEICULO", "MARCA");
        linha("os", "edtSerie", "VEICULO", "COR");
        linha("os", "edtKm", "VEICULO", "KM");
        linha("os", "cmbbxResponsavel", "ORDESERV", "RESPONSAVEL");
        linha("os", "edtLocomocao", "ORDESERV", "LOCOMOCAO");
        // This edit and the next store into the same column, so both must have the same limit.
        linha("os", "edtDescricaoServico", "ITENSERV", "DESCPRODUTO");
        linha("os", "edtDescricaoAvulso", "ITENSERV", "DESCPRODUTO");
        linha("fechamento", "edtObservacao", "VENDA", "OBS_VENDA");
        linha("fechamento", "edtMarca", "VENDA", "MARCA_VENDA");
        linha("fechamento", "edtModelo", "VENDA", "MODELO_VENDA");
        linha("fechamento", "edtPlaca", "VENDA", "PLACA_VENDA");
        linha("fechamento", "edtKm", "VENDA", "KM_VENDA");
    }
    void edicaoNaLarguraDaColuna()
    {
        QFETCH(QString, formulario);
        QFETCH(QString, controle);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        // Declared before the form, which receives it by reference in one of the branches, so that
        // it is destroyed after the form.
        vendas::SessaoVenda sessao(m_loja->conexao());
        std::unique_ptr<QWidget> form;
        // The last branch takes whatever name is left, which is "fechamento" in these rows. A row
        // for a further form needs its own branch here.
        if (formulario == "estoque")
            form = std::make_unique<TfrmControleEstoqueProduto>();
        else if (formulario == "orcamento")
            form = std::make_unique<TfrmControleOrcamento>();
        else if (formulario == "os")
            form = std::make_unique<TfrmEmissaoOS>();
        else
            form = std::make_unique<TfrmFecharVenda>(sessao);
        // Found by object name, so the names in the rows must match the controls' objectName.
        QWidget *w = form->findChild<QWidget *>(controle);
        QVERIFY2(w, qPrintable(controle));
        // The cast gives null for a combo box, whose own inner edit is taken instead. That one is
        // null if the list is not editable, and the check below reports it.
        QLineEdit *edit = qobject_cast<QLineEdit *>(w);
        if (auto *lista = qobject_cast<QComboBox *>(w))
            edit = lista->lineEdit();
        QVERIFY(edit);
        const int largura = larguraNoBanco(tabela, coluna);
        // A width of 0 means the row names something that is not a text column, which would make
        // the comparison below meaningless.
        QVERIFY(largura > 0);
        // Equality is asked for, not just a small enough limit: a shorter one would cut text that
        // the column can hold.
        QCOMPARE(edit->maxLength(), largura);
    }
};

QTEST_MAIN(TestLargurasDocumentos)
#include "tst_larguras_documentos.moc"
