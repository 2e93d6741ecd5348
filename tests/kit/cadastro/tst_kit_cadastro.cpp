// The record-form kit's own pieces over a real database: what each kind of
// field binding writes into its column, the lookup edit on a small form
// (the quick search filling the code, Enter in an empty code, a code that
// names nothing), and the record form's look-up line.

#include "../../data/ShopSql.h"
#include "data/untDados.h"
#include "kit/cadastro/CadastroBase.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/cadastro/Campos.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using cadastro::Campo;
using cadastro::Campos;
using cadastro::Escrita;
using cadastro::TipoCampo;
using shopsql::run;
using shopsql::scalar;

namespace {

// A form with a group lookup and an edit after it.
class FormPesquisa : public qel::QelForm {
public:
    // grupo is created before depois, and Qt's default tab order follows creation order. The Enter
    // tests below expect the focus to land in depois, so swapping the two lines would change where
    // they end up.
    FormPesquisa()
    {
        grupo = new cadastro::CampoPesquisa(search::Entidade::Grupo, QStringLiteral("cmbedtCodigoGrupo"),
                                            QStringLiteral("edtNomeGrupo"), this);
        depois = new QLineEdit(this);
        depois->setObjectName(QStringLiteral("edtDepois"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grupo);
        layout->addWidget(depois);
    }
    // Both controls are children of the form, which deletes them. The pointers are valid as long
    // as the form lives.
    cadastro::CampoPesquisa *grupo;
    QLineEdit *depois;
};

// A record form over the customers with the salesman's look-up line.
class FormVendedor : public cadastro::CadastroBase {
public:
    // Builds three fields on the customers' entity, one per row of the form. The field after the
    // look-up line matters to linhaPesquisa: moving the focus to fantasia is what makes the code
    // being left look itself up.
    FormVendedor()
        : CadastroBase({search::Entidade::Cliente, QStringLiteral("Clientes")})
    {
        nome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("NOME_CLI"), QStringLiteral("Nome"));
        novaLinha();
        // The code is bound to the customer's own ID_FUNCIONARIO column, while the name beside it
        // is shown from the employee found. Perfil::Vendedor picks the search profile;
        // linhaPesquisa checks that its title is "Vendedor".
        vendedor = pesquisa(search::Entidade::Funcionario, QStringLiteral("cmbedtCodigoVendedor"),
                            QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("Vendedor"),
                            QStringLiteral("edtNomeVendedor"), QStringLiteral("Nome do Vendedor"), 2,
                            search::Perfil::Vendedor);
        novaLinha();
        fantasia = maiusculas(QStringLiteral("edtFantasia"), QStringLiteral("NOME_FAN"), QStringLiteral("Fantasia"));
    }
    qel::UpperCaseEdit *nome;
    cadastro::CampoPesquisa *vendedor;
    qel::UpperCaseEdit *fantasia;
};

} // namespace

// One shop database serves the whole run. The groups and employees inserted at the start are only
// read by the tests, while TESTE_CAMPOS and CLIENTE are emptied and refilled for each data row, so
// no row depends on the one before it.
class TestKitCadastro : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    // Dereferences m_loja, so it may be called only between initTestCase and cleanupTestCase.
    fb::Connection &db() { return m_loja->conexao(); }

    // Focus tests need an active window: in an inactive one, setFocus merely records the widget,
    // and neither the focus events nor QApplication::focusWidget() follow.
    static void ativar(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Apart from the key, the columns are nullable, so "left empty" can be told from
        // "written". MEMO holds 20 characters, one less than the text of the row that must not
        // fit. DIG is CHAR(9) but its row expects the eight digits back without padding.
        db().executeImmediate("CREATE TABLE TESTE_CAMPOS (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(10), "
                              "MASC VARCHAR(14), DIG CHAR(9), VAL DOUBLE PRECISION, INTEIRO INTEGER, DT DATE, "
                              "HORA VARCHAR(8), MARCA CHAR(1), SIMNAO VARCHAR(3), MEMO VARCHAR(20))");
        // The codes run against the alphabet: sorted by description, ABRASIVOS (2) comes before
        // FERRAMENTAS (1). A list entry's position therefore differs from its key, and a test that
        // mixed up the two would fail.
        run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAMENTAS')");
        run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'ABRASIVOS')");
        // 3 and 5 are the codes that name somebody. linhaPesquisa uses 7 and 99 as codes without
        // an employee, so neither may be added here.
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (3, 'ANA')");
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (5, 'BRUNO')");
    }
    void cleanupTestCase() { m_loja.reset(); }

    // ---- bindings

    void cadaTipoDeCampo_data()
    {
        // The kind travels as an int, which QtTest knows already, and is cast back to TipoCampo in
        // the test; the enum needs no metatype declaration.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("coluna");
        // The check box rows use this column for the pair of stored texts, checked one first,
        // split at the slash.
        QTest::addColumn<QString>("formato"); // mask or display format
        // For a check box, a non-empty text means checked. Combo and memo get the text set
        // directly; the line edits get it as key presses.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado"); // "NULL"; "ERRO": "Falha na gravação"; "07:00:00": kept
        auto linha = [](const char *nome, TipoCampo tipo, const char *coluna, const char *formato,
                        const char *digitado, const char *gravado) {
            // QtTest turns a const char * into a QString when it is streamed, so the plain
            // literals match the QString columns.
            QTest::newRow(nome) << int(tipo) << coluna << formato << digitado << gravado;
        };
        linha("upper text", TipoCampo::Maiusculas, "TXT", "", "acao 'x%'", "ACAO 'X%'");
        linha("mixed text as typed", TipoCampo::Texto, "TXT", "", "Acao 50%", "Acao 50%");
        linha("empty text is NULL", TipoCampo::Texto, "TXT", "", "", "NULL");
        // The kind of field decides whether the literals are stored, not the mask: this mask and
        // the postcode's both carry ";1;", yet here 3133334444 is saved as (31)3333-4444, while
        // the postcode is saved without its hyphen.
        linha("phone with its literals", TipoCampo::MascaraLiterais, "MASC", "(99)9999-9999;1;_", "3133334444",
              "(31)3333-4444");
        linha("blank mask is NULL", TipoCampo::MascaraLiterais, "MASC", "(99)9999-9999;1;_", "", "NULL");
        // With nothing typed, the mask's text still holds its point. That must count as blank,
        // otherwise a lone "." would reach the column.
        linha("fiscal code of only its point", TipoCampo::MascaraLiterais, "MASC", "9.999;1;_", "", "NULL");
        linha("postcode as digits", TipoCampo::MascaraDigitos, "DIG", "99999-999;1;_", "30140071", "30140071");
        linha("blank postcode", TipoCampo::MascaraDigitos, "DIG", "99999-999;1;_", "", "NULL");
        // The point groups thousands and the comma marks decimals, so "1.234,5" becomes 1234.5.
        // The text is compared after QVariant has turned the double back into a string, which uses
        // a point.
        linha("amount", TipoCampo::Valor, "VAL", "#,0.00", "1.234,5", "1234.5");
        // Two commas make no number. The expected result is an exception from gravar, not a zero
        // or a NULL.
        linha("amount that is none", TipoCampo::Valor, "VAL", "#,0.00", "1,2,3", "ERRO");
        linha("days as a whole number", TipoCampo::Valor, "INTEIRO", ",0", "30", "30");
        linha("quantity", TipoCampo::Quantidade, "VAL", ",0.000", "1,255", "1.255");
        // The digits go in as day, month, year; a QDate read back prints in ISO form. The row two
        // lines down types 31 February, a day that does not exist, and must be refused on saving.
        linha("date", TipoCampo::Data, "DT", "", "31122024", "2024-12-31");
        linha("blank date is NULL", TipoCampo::Data, "DT", "", "", "NULL");
        linha("date that is none", TipoCampo::Data, "DT", "", "31022024", "ERRO");
        linha("hour", TipoCampo::Hora, "HORA", "!90:00:00;1;_", "080000", "08:00:00");
        // A blank hour differs from the other blank texts: it does not write NULL but leaves the
        // column alone. The row is seeded with 07:00:00 so that the difference can be seen.
        linha("blank hour keeps the column", TipoCampo::Hora, "HORA", "!90:00:00;1;_", "", "07:00:00");
        linha("check box S", TipoCampo::Marca, "MARCA", "", "x", "S");
        // An unchecked box writes its own text, N, instead of NULL.
        linha("check box N", TipoCampo::Marca, "MARCA", "", "", "N");
        linha("check box SIM/NAO", TipoCampo::Marca, "SIMNAO", "SIM/NAO", "x", "SIM");
        // XY is not among the entries MG and SP, so this also shows that an editable combo saves a
        // text it does not list.
        linha("combo text", TipoCampo::Combo, "TXT", "", "XY", "XY");
        // The text has 21 characters for a column of 20. Saving must raise an error rather than
        // cut the text short.
        linha("memo that does not fit", TipoCampo::Memo, "MEMO", "", "123456789012345678901", "ERRO");
        linha("memo", TipoCampo::Memo, "MEMO", "", "linha 1\nlinha 2", "linha 1\nlinha 2");
    }
    void cadaTipoDeCampo()
    {
        // Builds the control for one kind of binding, puts the value in as a user would, saves it
        // through Campos and reads the column back with a query of its own, so that the database
        // is checked and not the data set's buffer.
        QFETCH(int, tipo);
        QFETCH(QString, coluna);
        QFETCH(QString, formato);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        run(db(), "DELETE FROM TESTE_CAMPOS");
        // HORA is the one column besides the key with a value; the others start as NULL.
        run(db(), "INSERT INTO TESTE_CAMPOS (ID, HORA) VALUES (1, '07:00:00')");

        // Declared before Campos and the data set, so it is destroyed after them: the binding
        // holds plain pointers to this window's children.
        QWidget janela;
        auto *layout = new QVBoxLayout(&janela);
        Campo campo;
        campo.coluna = coluna;
        campo.tipo = TipoCampo(tipo);
        QLineEdit *edit = nullptr;
        // edit stays null for the kinds whose control is filled directly. The switch has no
        // default, so a compiler that checks enum switches can point out a kind added later.
        switch (campo.tipo) {
        case TipoCampo::Maiusculas: edit = new qel::UpperCaseEdit(&janela); break;
        case TipoCampo::Texto: edit = new QLineEdit(&janela); break;
        case TipoCampo::MascaraLiterais:
        case TipoCampo::MascaraDigitos:
        case TipoCampo::Hora: edit = new qel::MaskEdit(formato, &janela); break;
        case TipoCampo::Data: edit = new qel::DateEdit(&janela); break;
        case TipoCampo::Valor:
        case TipoCampo::Quantidade: {
            auto *valor = new qel::CurrencyEdit(&janela);
            valor->setDisplayFormat(formato);
            edit = valor;
            break;
        }
        case TipoCampo::Marca: {
            auto *caixa = new QCheckBox(&janela);
            caixa->setChecked(!digitado.isEmpty());
            // Without a pair in the format column, sim and nao keep their defaults, which the rows
            // above expect to be S and N. "SIM/NAO" is split into section 0 for checked and
            // section 1 for unchecked.
            if (!formato.isEmpty()) {
                campo.sim = formato.section(u'/', 0, 0);
                campo.nao = formato.section(u'/', 1, 1);
            }
            campo.controle = caixa;
            break;
        }
        case TipoCampo::Combo: {
            auto *lista = new QComboBox(&janela);
            // Must come before setEditText, which has no effect on a combo that is not editable.
            lista->setEditable(true);
            lista->addItems({QStringLiteral("MG"), QStringLiteral("SP")});
            lista->setEditText(digitado);
            campo.controle = lista;
            break;
        }
        case TipoCampo::Memo: {
            auto *memo = new QPlainTextEdit(&janela);
            memo->setPlainText(digitado);
            campo.controle = memo;
            break;
        }
        // A keyed list needs a query and its keys, so it has its own table in listaComChave.
        case TipoCampo::Figura:
        case TipoCampo::ListaChave: QFAIL("not in this table"); break;
        }
        auto *depois = new QLineEdit(&janela); // where the focus goes after typing
        if (edit) {
            campo.controle = edit;
            layout->addWidget(edit);
        }
        layout->addWidget(depois);
        ativar(&janela);
        // Delete after selecting everything clears what the control shows at first, and Home puts
        // the cursor on the first position so that a mask fills from the left. Moving the focus
        // away afterwards lets the control finish its input before it is saved. A row with no text
        // skips this and saves the control as created.
        if (edit && !digitado.isEmpty()) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClicks(edit, digitado);
            depois->setFocus();
        }

        Campos campos;
        campos.adicionar(campo);
        ds::ClientDataSet linha(db());
        linha.setSql("select * from TESTE_CAMPOS where ID = 1");
        linha.open();
        // The order is fixed: the set is opened, its columns are prepared, then it goes into edit
        // mode and takes the values. carregar is left out on purpose of the table: the value saved
        // comes from the control alone.
        campos.prepararColunas(linha);
        linha.edit();
        try {
            // Refused values show up here, before post. Only DataSetError is caught, so any other
            // exception still fails the test.
            campos.gravar(linha);
        } catch (const ds::DataSetError &) {
            QCOMPARE(gravado, QStringLiteral("ERRO"));
            return;
        }
        // Reached when gravar did not throw, which is wrong for a row that expects ERRO.
        QVERIFY2(gravado != QLatin1String("ERRO"), "the value should not have been taken");
        // post closes the edit in the data set and applyUpdates sends it to the database; 0 is the
        // result expected when every change was taken.
        QVERIFY(linha.post());
        QCOMPARE(linha.applyUpdates(), 0);
        // No WHERE is needed, as the table was emptied and holds a single row.
        const QVariant lido = scalar(db(), QStringLiteral("SELECT %1 FROM TESTE_CAMPOS").arg(coluna));
        QCOMPARE(lido.isNull() ? QStringLiteral("NULL") : lido.toString(), gravado);
    }

    void listaComChave_data()
    {
        QTest::addColumn<bool>("editavel");
        QTest::addColumn<int>("escrita");
        QTest::addColumn<QString>("guardado"); // the row's key; "NULL"
        QTest::addColumn<QString>("mostrado"); // the text after loading
        QTest::addColumn<QString>("acao");     // "#n": entry n chosen; other text typed; empty: left as loaded
        QTest::addColumn<QString>("gravado");  // the key after saving; "NULL"
        const int sempre = int(Escrita::Sempre);
        const int preenchido = int(Escrita::QuandoPreenchido);
        QTest::newRow("stored key shown and kept") << true << sempre << "1" << "FERRAMENTAS" << "" << "1";
        // "#0" picks ABRASIVOS, the first in the query's order, whose key is 2. Saving the
        // position instead of the key would give 0.
        QTest::newRow("another entry chosen") << true << sempre << "1" << "FERRAMENTAS" << "#0" << "2";
        QTest::newRow("a listed name typed") << true << sempre << "1" << "FERRAMENTAS" << "ABRASIVOS" << "2";
        // A typed name is matched to an entry without regard to trailing blanks, but, as the next
        // row shows, with regard to case.
        QTest::newRow("a listed name with trailing blanks") << true << sempre << "1" << "FERRAMENTAS" << "ABRASIVOS  "
                                                            << "2";
        QTest::newRow("a name in another case is none") << true << sempre << "1" << "FERRAMENTAS" << "abrasivos"
                                                         << "NULL";
        QTest::newRow("a name no entry has is NULL") << true << sempre << "1" << "FERRAMENTAS" << "NENHUM" << "NULL";
        // The same unknown name as in the row before, with the other write rule: Sempre replaces
        // key 1 by NULL, QuandoPreenchido leaves key 1 in the column.
        QTest::newRow("a name no entry has keeps the key") << true << preenchido << "1" << "FERRAMENTAS" << "NENHUM"
                                                           << "1";
        // Key 9 has no entry, so the list comes up blank, and saving it untouched writes NULL over
        // the 9.
        QTest::newRow("a key not in the list shows nothing") << true << sempre << "9" << "" << "" << "NULL";
        QTest::newRow("NULL shows nothing") << true << sempre << "NULL" << "" << "" << "NULL";
        QTest::newRow("NULL, an entry chosen") << true << sempre << "NULL" << "" << "#1" << "1";
        QTest::newRow("fixed list: stored key") << false << sempre << "2" << "ABRASIVOS" << "" << "2";
        QTest::newRow("fixed list: an entry chosen") << false << sempre << "2" << "ABRASIVOS" << "#1" << "1";
        QTest::newRow("fixed list: a key not in the list") << false << sempre << "9" << "" << "" << "NULL";
    }
    void listaComChave()
    {
        // Takes a row through the full cycle of a keyed list: fill the entries, load the row,
        // change the choice, save and read the key back.
        QFETCH(bool, editavel);
        QFETCH(int, escrita);
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, acao);
        QFETCH(QString, gravado);
        run(db(), "DELETE FROM TESTE_CAMPOS");
        // The word NULL in the table becomes a null QVariant, which is bound as a database NULL;
        // other texts are bound as integers.
        run(db(), "INSERT INTO TESTE_CAMPOS (ID, INTEIRO) VALUES (1, ?)",
            {guardado == QLatin1String("NULL") ? QVariant() : QVariant(guardado.toInt())});

        QComboBox lista;
        lista.setEditable(editavel);
        Campo campo;
        campo.coluna = QStringLiteral("INTEIRO");
        campo.controle = &lista;
        campo.tipo = TipoCampo::ListaChave;
        campo.escrita = Escrita(escrita);
        // In order: the query, the column shown, the column stored and the query's parameters.
        // :ATE is bound to 2, which lets both groups through, hence the count of 2 below.
        campo.lista = {
            QStringLiteral("select COD_GRUPO, DESCRICAO from GRUPO where COD_GRUPO <= :ATE order by DESCRICAO"),
            QStringLiteral("DESCRICAO"), QStringLiteral("COD_GRUPO"), {{QStringLiteral("ATE"), 2}}};
        Campos campos;
        campos.adicionar(campo);

        ds::ClientDataSet consulta(db());
        // The entries must be there before carregar, which has to find the stored key among them
        // to show its name. The query runs on a data set of its own, apart from the row being
        // edited.
        campos.preencherListas(consulta);
        QCOMPARE(lista.count(), 2);
        QCOMPARE(lista.itemText(0), QStringLiteral("ABRASIVOS")); // in the query's order
        // Filling selects nothing; otherwise a row with a NULL key would seem to hold the first
        // entry.
        QCOMPARE(lista.currentIndex(), -1);

        ds::ClientDataSet linha(db());
        linha.setSql("select * from TESTE_CAMPOS where ID = 1");
        linha.open();
        campos.prepararColunas(linha);
        campos.carregar(linha);
        QCOMPARE(lista.currentText(), mostrado);

        if (acao.startsWith(u'#'))
            lista.setCurrentIndex(acao.mid(1).toInt());
        else if (!acao.isEmpty())
            lista.setEditText(acao);
        // Saving needs the set in edit mode; the control itself was changed beforehand without it.
        linha.edit();
        campos.gravar(linha);
        QVERIFY(linha.post());
        QCOMPARE(linha.applyUpdates(), 0);
        const QVariant lido = scalar(db(), QStringLiteral("SELECT INTEIRO FROM TESTE_CAMPOS"));
        QCOMPARE(lido.isNull() ? QStringLiteral("NULL") : lido.toString(), gravado);
    }

    void comboDeConsulta_data()
    {
        QTest::addColumn<QString>("guardado"); // the row's text; "NULL"
        QTest::addColumn<QString>("acao");     // "#n": entry n chosen; other text typed; empty: left as loaded
        QTest::addColumn<QString>("gravado");  // "NULL"
        QTest::newRow("stored text kept") << "FERRAMENTAS" << "" << "FERRAMENTAS";
        QTest::newRow("an entry chosen") << "FERRAMENTAS" << "#0" << "ABRASIVOS";
        QTest::newRow("a text not listed taken as typed") << "NULL" << "LIXAS" << "LIXAS";
        QTest::newRow("a stored text not listed shown and kept") << "LIXAS" << "" << "LIXAS";
        // An empty acao means "left as loaded", so emptying is written as one blank. It takes the
        // typing branch and trimmed() makes it an empty text before it reaches the combo.
        QTest::newRow("emptied is NULL") << "FERRAMENTAS" << " " << "NULL";
    }
    void comboDeConsulta()
    {
        // A Combo binding with a query offers the entries but stores the text itself, with no key
        // behind it. That is why a text outside the list survives here, where listaComChave would
        // save NULL.
        QFETCH(QString, guardado);
        QFETCH(QString, acao);
        QFETCH(QString, gravado);
        run(db(), "DELETE FROM TESTE_CAMPOS");
        run(db(), "INSERT INTO TESTE_CAMPOS (ID, MEMO) VALUES (1, ?)",
            {guardado == QLatin1String("NULL") ? QVariant() : QVariant(guardado)});

        QComboBox lista;
        lista.setEditable(true);
        Campo campo;
        campo.coluna = QStringLiteral("MEMO");
        campo.controle = &lista;
        campo.tipo = TipoCampo::Combo;
        // The same column is named as shown and as stored, and the query takes no parameters.
        campo.lista = {QStringLiteral("select DESCRICAO from GRUPO order by DESCRICAO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("DESCRICAO"), {}};
        Campos campos;
        campos.adicionar(campo);
        ds::ClientDataSet consulta(db());
        campos.preencherListas(consulta);
        QCOMPARE(lista.count(), 2);
        QCOMPARE(lista.itemText(0), QStringLiteral("ABRASIVOS"));

        ds::ClientDataSet linha(db());
        linha.setSql("select * from TESTE_CAMPOS where ID = 1");
        linha.open();
        campos.prepararColunas(linha);
        campos.carregar(linha);
        // LIXAS is no group, yet it must be shown as stored; a list that blanked it would lose it
        // on the next save.
        QCOMPARE(lista.currentText(), guardado == QLatin1String("NULL") ? QString() : guardado);
        if (acao.startsWith(u'#'))
            lista.setCurrentIndex(acao.mid(1).toInt());
        else if (!acao.isEmpty())
            lista.setEditText(acao.trimmed());
        linha.edit();
        campos.gravar(linha);
        QVERIFY(linha.post());
        QCOMPARE(linha.applyUpdates(), 0);
        const QVariant lido = scalar(db(), QStringLiteral("SELECT MEMO FROM TESTE_CAMPOS"));
        QCOMPARE(lido.isNull() ? QStringLiteral("NULL") : lido.toString(), gravado);
    }

    // ---- the look-up line of a record form

    void linhaPesquisa_data()
    {
        QTest::addColumn<QString>("guardado"); // the salesman stored; "NULL"
        QTest::addColumn<QString>("carregado"); // the name shown once the row is loaded
        QTest::addColumn<QString>("acao");      // "=n" typed, "?n" chosen in the search, "-" cleared
        QTest::addColumn<QString>("nome");      // the name after leaving the code
        QTest::addColumn<QString>("aviso");     // the message on leaving; none: the row is saved
        QTest::addColumn<QString>("gravado");   // the salesman after saving; "NULL"
        // A null QString equals an empty one, so this one constant serves for no name and for no
        // message.
        const QString nenhum;
        QTest::newRow("code typed") << "NULL" << nenhum << "=5" << "BRUNO" << nenhum << "5";
        QTest::newRow("code typed over a stored one") << "3" << "ANA" << "=5" << "BRUNO" << nenhum << "5";
        QTest::newRow("chosen in the search") << "3" << "ANA" << "?5" << "BRUNO" << nenhum << "5";
        // "?" with nothing after it makes the search return an empty text. The code ends up empty
        // and is saved as NULL, while the name stays, since an empty code is not looked up.
        QTest::newRow("search left without a choice") << "3" << "ANA" << "?" << "ANA" << nenhum << "NULL";
        QTest::newRow("unknown code") << "3" << "ANA" << "=99" << "ANA"
                                      << "Funcionário não encontrado! Informe corretamente." << nenhum;
        QTest::newRow("cleared") << "3" << "ANA" << "-" << "ANA" << nenhum << "NULL";
        // Code 7 has no employee. Leaving it untouched must neither warn nor change it, so old
        // rows can still be saved.
        QTest::newRow("a stored code that names nothing") << "7" << nenhum << "" << nenhum << nenhum << "7";
    }
    void linhaPesquisa()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, carregado);
        QFETCH(QString, acao);
        QFETCH(QString, nome);
        QFETCH(QString, aviso);
        QFETCH(QString, gravado);
        run(db(), "DELETE FROM CLIENTE");
        run(db(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, ID_FUNCIONARIO) VALUES (1, 'CLIENTE', ?)",
            {guardado == QLatin1String("NULL") ? QVariant() : QVariant(guardado.toInt())});
        search::PerfilPesquisa pedido;
        // Takes the place of the search window: it keeps the profile it was asked for and answers
        // with the text after the first sign, so "?5" returns 5. It holds references to locals of
        // this test and has to be removed before they go.
        search::definirPesquisaCodigo([&](QWidget *, const search::PerfilPesquisa &perfil) {
            pedido = perfil;
            return acao.mid(1);
        });
        // Created before the form, so messages raised while the row loads are recorded as well.
        qel::msg::ScriptedAnswers respostas;

        FormVendedor form;
        QVERIFY(form.AbreCadastro(QStringLiteral("Alterar"), QStringLiteral("1")));
        ativar(&form);
        qel::SearchEdit *codigo = form.vendedor->codigo;
        QCOMPARE(codigo->text(), guardado == QLatin1String("NULL") ? QString() : guardado);
        QCOMPARE(form.vendedor->descricao->text(), carregado);

        if (acao.startsWith(u'=')) {
            codigo->setFocus();
            codigo->selectAll();
            QTest::keyClicks(codigo, acao.mid(1));
        } else if (acao.startsWith(u'?')) {
            // Called directly, as the search itself is replaced by the function above; the focus
            // must come back to the code afterwards.
            form.vendedor->pesquisar();
            QApplication::setActiveWindow(&form);
            // The catalogue's salesman profile, not the employees' own.
            QCOMPARE(pedido.titulo, QStringLiteral("Vendedor"));
            QCOMPARE(pedido.tabela, QStringLiteral("FUNCIONARIO"));
            QCOMPARE(pedido.titulos, QStringLiteral("Código,Nome do Vendedor,Função"));
            QCOMPARE(QApplication::focusWidget(), codigo);
        } else if (acao == QLatin1String("-")) {
            codigo->setFocus();
            codigo->clear();
        }
        // Leaving the code is what runs the look-up. The checks after this line see its outcome:
        // the name, the message and where the focus ended up.
        form.fantasia->setFocus();
        QCOMPARE(form.vendedor->descricao->text(), nome);
        search::definirPesquisaCodigo({});
        // An unknown code pulls the focus back to itself, and the test ends without saving.
        if (!aviso.isEmpty()) {
            QCOMPARE(respostas.texts(), QStringList{aviso});
            QCOMPARE(QApplication::focusWidget(), codigo);
            return;
        }
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), form.fantasia);
        form.btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        const QVariant lido = scalar(db(), QStringLiteral("SELECT ID_FUNCIONARIO FROM CLIENTE WHERE CODIGO_CLI = 1"));
        QCOMPARE(lido.isNull() ? QStringLiteral("NULL") : lido.toString(), gravado);
    }

    // ---- the lookup edit

    void pesquisaPreencheOCodigo()
    {
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        QString tabela;
        // Registered before pesquisar, because the search window is opened and closed within that
        // call.
        driver.quando<TfrmPesquisaRapidaPadrao>([&tabela](TfrmPesquisaRapidaPadrao &f) {
            tabela = f.tabela();
            f.Selecionar(); // the first row in description order
        });
        FormPesquisa form;
        ativar(&form);
        form.grupo->focoEncontrado = form.depois;
        form.grupo->pesquisar();
        QVERIFY(driver.cumprido());
        QCOMPARE(tabela, QStringLiteral("GRUPO")); // the entity's profile
        QCOMPARE(form.grupo->codigo->text(), QStringLiteral("2"));
        // Asks the form, not the application: right after the dialog closes the form may not be
        // the active window, but it still remembers its own focus widget.
        QCOMPARE(form.focusWidget(), form.grupo->codigo);
        QApplication::setActiveWindow(&form); // back from the dialog
        // Leaving the code shows the name and goes on.
        form.depois->setFocus();
        QCOMPARE(form.grupo->descricao->text(), QStringLiteral("ABRASIVOS"));
        QCOMPARE(QApplication::focusWidget(), form.depois);
        QCOMPARE(respostas.texts(), QStringList());
    }

    void codigoDesconhecido()
    {
        qel::msg::ScriptedAnswers respostas;
        FormPesquisa form;
        ativar(&form);
        form.grupo->codigo->setFocus();
        QTest::keyClicks(form.grupo->codigo, QStringLiteral("99"));
        form.depois->setFocus();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Grupo não encontrado! Informe corretamente.")});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        // The code takes the focus back, so the user cannot go on with a group that does not
        // exist.
        QCOMPARE(QApplication::focusWidget(), form.grupo->codigo);
        QCOMPARE(form.grupo->codigo->text(), QStringLiteral("99")); // the typed text stays

        // An empty code is not looked up.
        respostas.clear();
        form.grupo->codigo->clear();
        // Called directly, consultar reports whether the user may go on: true for an empty code,
        // false for one that names nothing.
        QVERIFY(form.grupo->consultar());
        QCOMPARE(respostas.texts(), QStringList());
        // Nor is a text where the key is a number found.
        form.grupo->codigo->setText(QStringLiteral("1' or '1'='1"));
        QVERIFY(!form.grupo->consultar());
        // The record was cleared and the empty code added nothing, so the one message belongs to
        // this call.
        QCOMPARE(respostas.texts().size(), 1);
    }

    void enterNoCodigoVazioPesquisa()
    {
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaRapidaPadrao>([](TfrmPesquisaRapidaPadrao &f) { f.Selecionar(); });
        FormPesquisa form;
        ativar(&form);
        // The option decides what Enter does in an empty code: open the search, or move on as in
        // the second half of the test.
        form.grupo->enterPesquisa = true;
        form.grupo->codigo->setFocus();
        QTest::keyClick(form.grupo->codigo, Qt::Key_Return);
        QVERIFY(driver.cumprido());
        QCOMPARE(form.grupo->codigo->text(), QStringLiteral("2"));
        QCOMPARE(form.focusWidget(), form.grupo->codigo);
        QApplication::setActiveWindow(&form); // back from the dialog
        // With a code, Enter moves on (and the look-up runs on leaving).
        QTest::keyClick(form.grupo->codigo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.depois);
        QCOMPARE(form.grupo->descricao->text(), QStringLiteral("ABRASIVOS"));
        // Still one search window: the second Enter found a code and did not open another.
        QCOMPARE(driver.atendidos().size(), 1);
        QVERIFY(driver.inesperados().isEmpty());

        // Without the option Enter in the empty code just moves on.
        form.grupo->enterPesquisa = false;
        form.grupo->codigo->clear();
        form.grupo->codigo->setFocus();
        QTest::keyClick(form.grupo->codigo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.depois);
        QCOMPARE(driver.atendidos().size(), 1);
    }

    void consultaAoMudar()
    {
        qel::msg::ScriptedAnswers respostas;
        FormPesquisa form;
        // With this option a change of the text is enough, without focus or Enter, so the form
        // need not even be shown. 1 names a group, 12 and x do not, and each miss must clear the
        // name left by the text before.
        form.grupo->consultarAoMudar = true;
        form.grupo->codigo->setText(QStringLiteral("1"));
        QCOMPARE(form.grupo->descricao->text(), QStringLiteral("FERRAMENTAS"));
        form.grupo->codigo->setText(QStringLiteral("12"));
        QVERIFY(form.grupo->descricao->text().isEmpty());
        form.grupo->codigo->setText(QStringLiteral("x"));
        QVERIFY(form.grupo->descricao->text().isEmpty());
        QCOMPARE(respostas.texts(), QStringList()); // silent while typing
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestKitCadastro)
#include "tst_kit_cadastro.moc"
