// The customer record over a real database, driven as the user drives it:
// the CPF/CNPJ and state-registration checks on leaving and before saving,
// phones another customer has, the salesman, what a save writes (blank dates,
// the key of this very insert, the vehicles question), the open receivables,
// the services page, the rows that keep a customer from being deleted, and
// how the browser and the quick search open it.

#include "CadastroTeste.h"
#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/search/Cadastros.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "master/Cadastros.h"
#include "master/ClienteRules.h"
#include "master/untCadastroCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

using namespace cadastroteste;
using cliente::ClienteRules;
using cliente::TipoDocumento;
using shopsql::run;
using shopsql::scalar;

namespace {

const QString kCpfInvalido = QStringLiteral("Cpf inválido, verifique! Tecle <ENTER>.");
const QString kCnpjInvalido = QStringLiteral("Cnpj inválido, verifique! Tecle <ENTER>.");
const QString kIncompleto = QStringLiteral("Informe o CNPJ/CPF corretamente! Tecle <ENTER>");
const QString kTelefone = QStringLiteral("Cliente já cadastro! Tecle <ENTER>.");
const QString kFalha = QStringLiteral("Falha na gravação! Verifique se todos os dados estão corretos.");
const QString kIndisponivel = QStringLiteral("Função ainda não disponível.");
const QString kPerguntaVeiculos = QStringLiteral("Deseja lançar os equipamentos/veículos do cliente?");

std::unique_ptr<TfrmCadastroCliente> abrir(const QString &operacao, const QString &codigo = {})
{
    return cadastroteste::abrir<TfrmCadastroCliente>(operacao, codigo);
}

// Types into the edit and leaves it for `depois`.
void digitarESair(QWidget *edit, const QString &texto, QWidget *depois)
{
    digitar(edit, texto);
    depois->setFocus();
}

// Answers every box, and runs `aoPerguntar` when a question is asked (the
// other workstation acting while this one waits for the user).
class RespostaComAcao : public qel::msg::Responder {
public:
    RespostaComAcao() : m_anterior(qel::msg::setResponder(this)) {}
    ~RespostaComAcao() override { qel::msg::setResponder(m_anterior); }
    qel::msg::Answer respond(qel::msg::Kind kind, const QString &text, QWidget *) override
    {
        textos << text;
        if (kind != qel::msg::Kind::Question)
            return qel::msg::Answer::Ok;
        if (aoPerguntar)
            aoPerguntar();
        return qel::msg::Answer::Yes;
    }
    std::function<void()> aoPerguntar;
    QStringList textos;

private:
    qel::msg::Responder *m_anterior;
};

} // namespace

class TestCadastroCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p).toInt(); }

    void empresa(const QString &mascara, const QString &valida, const QString &estado = QStringLiteral("MG"))
    {
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, ESTADO, USAR_MASCARA_TEL_CLI, VALIDA_TEL_CLI) "
                  "VALUES ('LOJA TESTE', ?, ?, ?)",
            {estado, mascara, valida});
    }

    int novoCliente(const QString &nome, const QString &colunas = {}, const QVariantList &valores = {})
    {
        const QString sql = colunas.isEmpty()
            ? QStringLiteral("INSERT INTO CLIENTE (NOME_CLI) VALUES (?) RETURNING CODIGO_CLI")
            : QStringLiteral("INSERT INTO CLIENTE (NOME_CLI, %1) VALUES (?%2) RETURNING CODIGO_CLI")
                  .arg(colunas, QString(QStringLiteral(", ?")).repeated(colunas.count(QLatin1Char(',')) + 1));
        return shopsql::insertReturning(db(), sql, QVariantList{nome} + valores).toInt();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        cadastros::registrarFormularios();
    }
    void cleanupTestCase() { m_loja.reset(); }
    void init()
    {
        empresa(QStringLiteral("S"), QStringLiteral("N"));
        search::registrarInclusaoVeiculo(nullptr);
        search::registrarHistoricoCliente(nullptr);
        search::definirPesquisaCodigo(nullptr);
    }

    // ---- the document, without widgets

    void documento_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("formatado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("aviso");
        const int erro = int(qel::msg::Kind::Error);
        const int info = int(qel::msg::Kind::Information);
        auto cpf = int(TipoDocumento::Cpf);
        auto cnpj = int(TipoDocumento::Cnpj);
        QTest::newRow("CPF with its points") << "529.982.247-25" << cpf << true << "529.982.247-25" << "" << erro;
        QTest::newRow("CPF digits only") << "52998224725" << cpf << true << "529.982.247-25" << "" << erro;
        QTest::newRow("CPF with blanks around") << "  529 982 247 25 " << cpf << true << "529.982.247-25" << "" << erro;
        QTest::newRow("CPF, one digit wrong") << "529.982.247-24" << cpf << false << "" << kCpfInvalido << erro;
        QTest::newRow("CPF with a letter") << "5299822472X" << cpf << false << "" << kCpfInvalido << erro;
        QTest::newRow("10 digits") << "5299822472" << int(TipoDocumento::Incompleto) << false << "" << kIncompleto
                                   << info;
        QTest::newRow("13 digits: a CNPJ") << "1122233300018" << cnpj << false << "" << kCnpjInvalido << erro;
        QTest::newRow("CNPJ digits only") << "11222333000181" << cnpj << true << "11.222.333/0001-81" << "" << erro;
        QTest::newRow("CNPJ laid out") << "11.222.333/0001-81" << cnpj << true << "11.222.333/0001-81" << "" << erro;
        QTest::newRow("CNPJ, one digit wrong") << "11.222.333/0001-82" << cnpj << false << "" << kCnpjInvalido << erro;
        QTest::newRow("15 digits") << "112223330001811" << cnpj << false << "" << kCnpjInvalido << erro;
        QTest::newRow("empty") << "" << int(TipoDocumento::Vazio) << true << "" << "" << erro;
        QTest::newRow("only punctuation") << " ./- " << int(TipoDocumento::Vazio) << true << "" << "" << erro;
    }
    void documento()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tipo);
        QFETCH(bool, valido);
        QFETCH(QString, formatado);
        QFETCH(QString, mensagem);
        QFETCH(int, aviso);
        const cliente::VerificacaoDocumento v = ClienteRules::verificarDocumento(digitado);
        QCOMPARE(int(v.tipo), tipo);
        QCOMPARE(v.valido, valido);
        QCOMPARE(v.formatado, formatado);
        QCOMPARE(v.mensagem, mensagem);
        if (!valido)
            QCOMPARE(int(v.aviso), aviso);
    }

    void documentoGravado_data()
    {
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("exibido");
        QTest::newRow("CPF of 11 digits") << "52998224725" << "529.982.247-25";
        QTest::newRow("CNPJ of 14 digits") << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("already laid out") << "529.982.247-25" << "529.982.247-25";
        QTest::newRow("13 digits, as stored") << "1122233300018" << "1122233300018";
        QTest::newRow("8 digits, as stored") << "12345678" << "12345678";
        QTest::newRow("text, as stored") << "ISENTO" << "ISENTO";
    }
    void documentoGravado()
    {
        QFETCH(QString, gravado);
        QFETCH(QString, exibido);
        QCOMPARE(ClienteRules::documentoParaExibir(gravado), exibido);
    }

    // ---- opening

    void abrirParaIncluir()
    {
        empresa(QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("SP"));
        int historicos = 0;
        search::registrarHistoricoCliente([&historicos](QWidget *, const QString &) { ++historicos; });
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Cadastro de Clientes [Incluir]"));
        QCOMPARE(form->cmbbxEstado->currentText(), QStringLiteral("SP"));
        QCOMPARE(form->dtedtDataCadastro->date(), QDate::currentDate());
        QVERIFY(form->chckbxAtivo->isChecked());
        QVERIFY(!form->btbtnHistorico->isEnabled());
        QVERIFY(!form->btbtnVeiculo->isVisible());
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        QVERIFY(paginas);
        QCOMPARE(paginas->count(), 6);
        QVERIFY(!paginas->isTabVisible(paginas->indexOf(form->tbshtExecucaoServicos)));
        QCOMPARE(paginas->currentWidget(), form->tbshtInformacoesGerais);
        QCOMPARE(QApplication::focusWidget(), form->edtNome);
        QCOMPARE(form->edtNome->maxLength(), 80);
        QCOMPARE(form->edtEmail->maxLength(), 100);
        QCOMPARE(form->edtSite->maxLength(), 100);
        QCOMPARE(form->mskedtCnpjCpf->maxLength(), 18);
        QCOMPARE(form->edtEnderecoTrabalho->maxLength(), 30);
        QCOMPARE(form->cmbbxMesCliente->count(), 13);
        QCOMPARE(form->cmbbxMesCliente->itemText(3), QStringLiteral("MARÇO"));
        QVERIFY(!form->cmbbxMesCliente->isEditable());
        // F5 on a customer not stored yet: the history button is off.
        QTest::keyClick(form->edtNome, Qt::Key_F5);
        QCOMPARE(historicos, 0);
        // The memo stops at what its column has always held.
        form->mmObservacao->setPlainText(QString(2100, QLatin1Char('x')));
        QCOMPARE(form->mmObservacao->toPlainText().size(), 2048);
        // Mixed case where the column keeps it.
        digitar(form->edtEmail, QStringLiteral("Ana@Loja.com.br"));
        QCOMPARE(form->edtEmail->text(), QStringLiteral("Ana@Loja.com.br"));
        digitar(form->edtPessoal, QStringLiteral("maria"));
        QCOMPARE(form->edtPessoal->text(), QStringLiteral("MARIA"));
        QCOMPARE(respostas.texts(), QStringList());
    }

    void enterLevaAsPaginasDeEndereco()
    {
        auto form = abrir(QStringLiteral("Incluir"));
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        paginas->setCurrentWidget(form->tbshtInformacoesComplementares);
        form->edtSite->setFocus();
        QTest::keyClick(form->edtSite, Qt::Key_Return);
        QCOMPARE(paginas->currentWidget(), form->tbshtEnderecoCobranca);
        QCOMPARE(QApplication::focusWidget(), form->chckbxCobranca);
        form->edtCidadeCobranca->setFocus();
        QTest::keyClick(form->edtCidadeCobranca, Qt::Key_Return);
        QCOMPARE(paginas->currentWidget(), form->tbshtEnderecoEntrega);
        QCOMPARE(QApplication::focusWidget(), form->chckbxEntrega);
        // Elsewhere Enter just moves on.
        paginas->setCurrentWidget(form->tbshtInformacoesGerais);
        form->edtEndereco->setFocus();
        QTest::keyClick(form->edtEndereco, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->edtBairro);
    }

    void enterDoApelidoVaiAoDocumento()
    {
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setFocus();
        QTest::keyClick(form->edtNome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->edtNomeFantasia);
        QTest::keyClick(form->edtNomeFantasia, Qt::Key_Return);
        // Past the page tabs: what is typed next is the document.
        QCOMPARE(QApplication::focusWidget(), form->mskedtCnpjCpf);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("52998224725"));
        QCOMPARE(form->mskedtCnpjCpf->text().remove(QRegularExpression(QStringLiteral("\\D"))),
                 QStringLiteral("52998224725"));
    }

    // Enter from the name, and from the first control of the second page:
    // never the page tabs, every control on the page shown, the address
    // pages reached from the site and the billing city.
    void enterPercorreAsPaginas()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        QSet<QWidget *> paginasVistas;
        auto percorrer = [&](QWidget *inicio) {
            QStringList caminho;
            inicio->setFocus();
            for (int passo = 0; passo < 80; ++passo) {
                QWidget *foco = QApplication::focusWidget();
                if (!foco || qobject_cast<QPushButton *>(foco))
                    break;
                for (QWidget *w = foco; w; w = w->parentWidget())
                    if (qobject_cast<QTabBar *>(w))
                        return caminho << QStringLiteral("<abas>");
                if (paginas->isAncestorOf(foco)) {
                    if (!paginas->currentWidget()->isAncestorOf(foco))
                        return caminho << QStringLiteral("<fora da página>");
                    paginasVistas.insert(paginas->currentWidget());
                }
                caminho << foco->objectName();
                QTest::keyClick(foco, Qt::Key_Return);
            }
            return caminho;
        };
        const QStringList geral = percorrer(form->edtNome);
        QVERIFY2(geral.mid(0, 3) == (QStringList{"edtNome", "edtNomeFantasia", "mskedtCnpjCpf"}), qPrintable(geral.join(u' ')));
        QVERIFY2(!geral.contains(QStringLiteral("<abas>")) && !geral.contains(QStringLiteral("<fora da página>")),
                 qPrintable(geral.join(u' ')));
        paginas->setCurrentWidget(form->tbshtInformacoesComplementares);
        QWidget *primeiro = form->tbshtInformacoesComplementares->nextInFocusChain();
        while (!primeiro->isVisible() || !(primeiro->focusPolicy() & Qt::TabFocus) || !primeiro->isEnabled())
            primeiro = primeiro->nextInFocusChain();
        const QStringList demais = percorrer(primeiro);
        QVERIFY2(!demais.contains(QStringLiteral("<abas>")) && !demais.contains(QStringLiteral("<fora da página>")),
                 qPrintable(demais.join(u' ')));
        QVERIFY2(paginasVistas.contains(form->tbshtEnderecoCobranca) && paginasVistas.contains(form->tbshtEnderecoEntrega),
                 qPrintable(demais.join(u' ')));
        QCOMPARE(respostas.texts(), QStringList());
    }

    // ---- the document on the form

    void documentoAoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("CPF laid out") << "52998224725" << "529.982.247-25" << "";
        QTest::newRow("CPF wrong digit") << "52998224724" << "52998224724" << kCpfInvalido;
        QTest::newRow("10 digits") << "5299822472" << "5299822472" << kIncompleto;
        QTest::newRow("13 digits") << "1122233300018" << "1122233300018" << kCnpjInvalido;
        QTest::newRow("CNPJ laid out") << "11222333000181" << "11.222.333/0001-81" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void documentoAoSair()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        digitarESair(form->mskedtCnpjCpf, digitado, form->dtedtDataEmissao);
        QCOMPARE(form->mskedtCnpjCpf->text(), mostrado);
        QCOMPARE(respostas.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), mensagem.isEmpty() ? static_cast<QWidget *>(form->dtedtDataEmissao)
                                                                 : static_cast<QWidget *>(form->mskedtCnpjCpf));
    }

    void documentoInvalidoNaoEGravado()
    {
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI = 'DOC ERRADO'");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("DOC ERRADO"));
        digitar(form->mskedtCnpjCpf, QStringLiteral("52998224724"));
        form->btbtnIncluir->click(); // at once, without leaving the edit
        QCOMPARE(respostas.texts(), QStringList{kCpfInvalido});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Error);
        QCOMPARE(QApplication::focusWidget(), form->mskedtCnpjCpf);
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'DOC ERRADO'"), 0);

        // Corrected (and typed without its points) it is stored laid out.
        respostas.clear();
        form->mskedtCnpjCpf->setText(QStringLiteral("52998224725"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kPerguntaVeiculos});
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT CGCCPF_CLI FROM CLIENTE WHERE NOME_CLI = 'DOC ERRADO'").toString(),
                 QStringLiteral("529.982.247-25"));
    }

    void documentoGravadoAbreFormatado()
    {
        const int codigo = novoCliente(QStringLiteral("CPF SEM PONTOS"), QStringLiteral("CGCCPF_CLI"),
                                       {QStringLiteral("52998224725")});
        auto form = abrir(QStringLiteral("Consultar"), QString::number(codigo));
        QCOMPARE(form->mskedtCnpjCpf->text(), QStringLiteral("529.982.247-25"));
    }

    // ---- the state registration

    void inscricao_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("SP laid out") << "SP" << "11222333000181" << "110042490114" << "110.042.490.114" << false;
        QTest::newRow("SP, one digit changed") << "SP" << "" << "110042490115" << "110042490115" << true;
        QTest::newRow("MG laid out") << "MG" << "" << "0623079040081" << "062.307.904/0081" << false;
        QTest::newRow("a MG number under SP") << "SP" << "" << "0623079040081" << "0623079040081" << true;
        QTest::newRow("RJ laid out") << "RJ" << "" << "81234566" << "81.234.56-6" << false;
        QTest::newRow("ISENTO") << "RS" << "" << "isento" << "ISENTO" << false;
        QTest::newRow("a CPF customer's identity number") << "MG" << "529.982.247-25" << "MG-12.345.678"
                                                           << "MG-12.345.678" << false;
    }
    void inscricao()
    {
        QFETCH(QString, estado);
        QFETCH(QString, documento);
        QFETCH(QString, inscricao);
        QFETCH(QString, mostrado);
        QFETCH(bool, recusada);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->mskedtCnpjCpf->setText(documento);
        // The state at the moment the registration is left counts.
        form->cmbbxEstado->setEditText(estado);
        digitarESair(form->mskedtInscricao, inscricao, form->dtedtDataEmissao);
        QCOMPARE(form->mskedtInscricao->text(), mostrado);
        if (recusada) {
            const QString erro = TDados::ValidarInscricaoEstadual(inscricao, estado).erro;
            QVERIFY(!erro.isEmpty());
            QCOMPARE(respostas.texts(), QStringList{erro});
            QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        } else {
            QCOMPARE(respostas.texts(), QStringList());
        }
        // The focus stays where the user went; the refusal does not block.
        QCOMPARE(QApplication::focusWidget(), form->dtedtDataEmissao);
    }

    // ---- phones other customers have

    void telefones_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("valida");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("no check asked") << "S" << "N" << "telefone" << "3133334444" << false;
        QTest::newRow("empty phone") << "S" << "S" << "telefone" << "" << false;
        QTest::newRow("another's Telefone 1") << "S" << "S" << "telefone" << "3133334444" << true;
        QTest::newRow("another's Telefone 2 as Telefone 1") << "S" << "S" << "telefone" << "3132221111" << true;
        QTest::newRow("another's mobile as Telefone 2") << "S" << "S" << "fax" << "31988887777" << true;
        QTest::newRow("nobody's") << "S" << "S" << "fax" << "31911112222" << false;
        QTest::newRow("masks off: the same text") << "N" << "S" << "telefone" << "(31)3333-4444" << true;
        QTest::newRow("masks off: 31% is no pattern") << "N" << "S" << "telefone" << "31%" << false;
        QTest::newRow("masks off: 31_ is no pattern") << "N" << "S" << "celular" << "3133334_44" << false;
    }
    void telefones()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, valida);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(bool, recusado);
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI LIKE 'DONO %'");
        novoCliente(QStringLiteral("DONO DO TELEFONE"), QStringLiteral("TELEFO_CLI, FAX_CLI, CELULAR_CLI"),
                    {QStringLiteral("(31)3333-4444"), QStringLiteral("(31)3222-1111"),
                     QStringLiteral("(31)98888-7777")});
        // Typed while the masks were off: what a LIKE with "%" or "_" would find.
        novoCliente(QStringLiteral("DONO DE TEXTO LIVRE"), QStringLiteral("TELEFO_CLI"), {QStringLiteral("3133334444")});
        empresa(mascara, valida);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        qel::MaskEdit *edit = campo == QLatin1String("telefone") ? form->mskedtTelefone
            : campo == QLatin1String("fax")                      ? form->mskedtFax
                                                                 : form->mskedtCelular;
        QCOMPARE(edit->editMask().isEmpty(), mascara == QLatin1String("N"));
        digitarESair(edit, digitado, form->mskedtContato);
        QCOMPARE(respostas.texts(), recusado ? QStringList{kTelefone} : QStringList());
        if (recusado)
            QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QCOMPARE(QApplication::focusWidget(),
                 recusado ? static_cast<QWidget *>(edit) : static_cast<QWidget *>(form->mskedtContato));
    }

    void proprioTelefoneNaoEDuplicado()
    {
        empresa(QStringLiteral("S"), QStringLiteral("S"));
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI LIKE 'FONE %'");
        const int codigo = novoCliente(QStringLiteral("FONE PROPRIO"), QStringLiteral("TELEFO_CLI"),
                                       {QStringLiteral("(31)3444-5555")});
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        QVERIFY(!form->TelefoneJaCadastrado(QStringLiteral("(31)3444-5555")));
        form->mskedtTelefone->setFocus();
        form->mskedtFax->setFocus();
        QCOMPARE(respostas.texts(), QStringList());
        // ... but another customer with it is seen.
        novoCliente(QStringLiteral("FONE OUTRO"), QStringLiteral("CELULAR_CLI"), {QStringLiteral("(31)3444-5555")});
        QVERIFY(form->TelefoneJaCadastrado(QStringLiteral("(31)3444-5555")));
    }

    void telefonesSemMascara()
    {
        empresa(QStringLiteral("N"), QStringLiteral("N"));
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI = 'FONE LIVRE'");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("FONE LIVRE"));
        QCOMPARE(form->mskedtTelefone->maxLength(), 13);
        QCOMPARE(form->mskedtFax->maxLength(), 14);
        QCOMPARE(form->mskedtCelular->maxLength(), 14);
        digitar(form->mskedtTelefone, QStringLiteral("31 3333-4444"));
        digitar(form->mskedtFax, QStringLiteral("(31) 3333-44445"));
        QCOMPARE(form->mskedtFax->text(), QStringLiteral("(31) 3333-4444"));
        digitar(form->mskedtCelular, QStringLiteral("31999998888"));
        // The reference phones keep their mask.
        QVERIFY(!form->mskedtTelefonePessoal->editMask().isEmpty());
        digitar(form->mskedtTelefonePessoal, QStringLiteral("3132323232"));
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const QString onde = QStringLiteral(" FROM CLIENTE WHERE NOME_CLI = 'FONE LIVRE'");
        QCOMPARE(scalar(db(), "SELECT TELEFO_CLI" + onde).toString(), QStringLiteral("31 3333-4444"));
        QCOMPARE(scalar(db(), "SELECT FAX_CLI" + onde).toString(), QStringLiteral("(31) 3333-4444"));
        QCOMPARE(scalar(db(), "SELECT CELULAR_CLI" + onde).toString(), QStringLiteral("31999998888"));
        QCOMPARE(scalar(db(), "SELECT TEL_REF_PES_CLI" + onde).toString(), QStringLiteral("(31)3232-3232"));
    }

    // ---- the salesman

    void vendedor()
    {
        run(db(), "DELETE FROM CLIENTE WHERE ID_FUNCIONARIO IS NOT NULL");
        run(db(), "DELETE FROM FUNCIONARIO");
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO, FUNCAO_FUNCIONARIO) "
                  "VALUES (7, 'JOAO VENDEDOR', 'VENDAS')");
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (8, 'ANA VENDEDORA')");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        search::PerfilPesquisa aberto;
        search::definirPesquisaCodigo([&aberto](QWidget *, const search::PerfilPesquisa &p) {
            aberto = p;
            return QStringLiteral("8");
        });
        form->vendedor->pesquisar();
        QCOMPARE(aberto.titulo, QStringLiteral("Vendedor"));
        QCOMPARE(aberto.titulos, QStringLiteral("Código,Nome do Vendedor,Função"));
        QCOMPARE(aberto.larguras.mid(0, 3), (QList<int>{100, 400, 200}));
        QCOMPARE(form->cmbedtCodigoVendedor->text(), QStringLiteral("8"));
        QCOMPARE(form->edtNomeVendedor->text(), QStringLiteral("ANA VENDEDORA"));
        QCOMPARE(QApplication::focusWidget(), form->cmbedtCodigoVendedor);
        // Every change looks the name up; one that names nothing clears it.
        form->cmbedtCodigoVendedor->setText(QStringLiteral("7"));
        QCOMPARE(form->edtNomeVendedor->text(), QStringLiteral("JOAO VENDEDOR"));
        form->cmbedtCodigoVendedor->setText(QStringLiteral("x"));
        QVERIFY(form->edtNomeVendedor->text().isEmpty());
        QCOMPARE(respostas.texts(), QStringList());
        // Leaving an unknown code says so and comes back.
        form->cmbedtCodigoVendedor->setText(QStringLiteral("99"));
        form->mskedtObservacao->setFocus();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Vendedor não encontrado! Informe corretamente.")});
        QCOMPARE(QApplication::focusWidget(), form->cmbedtCodigoVendedor);
    }

    // ---- what a save writes

    void gravacao()
    {
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI LIKE 'D''AVILA%'");
        run(db(), "DELETE FROM FUNCIONARIO");
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (7, 'JOAO VENDEDOR')");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("d'avila & cia ação"));
        digitar(form->dtedtdataaniversario, QStringLiteral("15031980"));
        digitar(form->dtedtDataAdmissao, QStringLiteral("01022010"));
        digitar(form->edtEnderecoTrabalho, QStringLiteral("rua \"b\", 10"));
        digitar(form->mskedtCep, QStringLiteral("30140071"));
        digitar(form->mskedtTelefone, QStringLiteral("3133330000"));
        substituir(form->crrncedtLimite, QStringLiteral("1500,5"));
        form->cmbbxMesCliente->setCurrentText(QStringLiteral("MARÇO"));
        form->cmbbxEstadoEntrega->setEditText(QStringLiteral("ba"));
        form->chckbxCobranca->setChecked(true);
        form->mmObservacao->setPlainText(QStringLiteral("Cliente desde 1999; paga às sextas."));
        form->cmbedtCodigoVendedor->setText(QStringLiteral("7"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kPerguntaVeiculos}); // answered No
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const int codigo = form->mskedtCodigo->text().toInt();
        QVERIFY(codigo > 0);
        const QString onde = QStringLiteral(" FROM CLIENTE WHERE CODIGO_CLI = %1").arg(codigo);
        auto valor = [&](const char *coluna) { return scalar(db(), QLatin1String("SELECT ") + coluna + onde); };
        QCOMPARE(valor("NOME_CLI").toString(), QStringLiteral("D'AVILA & CIA AÇÃO"));
        QCOMPARE(valor("DATA_ANIV").toDate(), QDate(1980, 3, 15));
        QVERIFY(valor("DATA_EMISSAO_CLI").isNull());
        QVERIFY(valor("DATA_CONTRATO_CLI").isNull());
        QCOMPARE(valor("DATA_ADM_CLI").toDate(), QDate(2010, 2, 1));
        QCOMPARE(valor("DTCADA_CLI").toDate(), QDate::currentDate());
        QVERIFY(valor("ULTCOMP_CLI").isNull());
        QCOMPARE(valor("END_TRAB_CLI").toString(), QStringLiteral("RUA \"B\", 10"));
        QCOMPARE(valor("CEP_CLI").toString(), QStringLiteral("30140071"));
        QCOMPARE(valor("TELEFO_CLI").toString(), QStringLiteral("(31)3333-0000"));
        QVERIFY(valor("FAX_CLI").isNull());
        QCOMPARE(valor("LIMITE_CLI").toDouble(), 1500.5);
        QCOMPARE(valor("MES_CLIENTE").toString(), QStringLiteral("MARÇO"));
        QCOMPARE(valor("ESTADO_CLI").toString(), QStringLiteral("MG"));
        QCOMPARE(valor("ESTADO_ENT").toString(), QStringLiteral("BA"));
        QCOMPARE(valor("STATUS_CLI").toString(), QStringLiteral("S"));
        QCOMPARE(valor("UTILIZAR_COB").toString(), QStringLiteral("S"));
        QCOMPARE(valor("UTILIZAR_ENT").toString(), QStringLiteral("N"));
        QCOMPARE(valor("ID_FUNCIONARIO").toInt(), 7);
        QCOMPARE(valor("OBSERVACAO_CLI").toString(), QStringLiteral("Cliente desde 1999; paga às sextas."));

        // Unchanged "Alterar": what was typed comes back and goes back as it was.
        auto alterar = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        QCOMPARE(alterar->dtedtDataAdmissao->date(), QDate(2010, 2, 1));
        QCOMPARE(alterar->edtEnderecoTrabalho->text(), QStringLiteral("RUA \"B\", 10"));
        QCOMPARE(alterar->edtNomeVendedor->text(), QStringLiteral("JOAO VENDEDOR"));
        QCOMPARE(alterar->cmbbxMesCliente->currentText(), QStringLiteral("MARÇO"));
        QVERIFY(alterar->chckbxCobranca->isChecked());
        QVERIFY(alterar->btbtnVeiculo->isVisible());
        QVERIFY(alterar->btbtnHistorico->isEnabled());
        respostas.clear();
        alterar->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList()); // no vehicles question on "Alterar"
        QCOMPARE(alterar->result(), int(QDialog::Accepted));
        QCOMPARE(valor("DATA_ADM_CLI").toDate(), QDate(2010, 2, 1));
        QCOMPARE(valor("END_TRAB_CLI").toString(), QStringLiteral("RUA \"B\", 10"));
        QCOMPARE(valor("DATA_ANIV").toDate(), QDate(1980, 3, 15));

        // Birth date blanked, salesman emptied: NULL; an unknown salesman keeps its code.
        alterar = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        alterar->dtedtdataaniversario->setDate(QDate());
        alterar->cmbedtCodigoVendedor->clear();
        alterar->btbtnIncluir->click();
        QVERIFY(valor("DATA_ANIV").isNull());
        QVERIFY(valor("ID_FUNCIONARIO").isNull());
        alterar = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        alterar->cmbedtCodigoVendedor->setText(QStringLiteral("99"));
        alterar->btbtnIncluir->click();
        QCOMPARE(alterar->result(), int(QDialog::Accepted));
        QCOMPARE(valor("ID_FUNCIONARIO").toInt(), 99);
    }

    void dataQueNaoEData()
    {
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI = 'DATA RUIM'");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("DATA RUIM"));
        digitar(form->dtedtDataEmissao, QStringLiteral("31022020"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kFalha});
        QVERIFY(form->isVisible());
        QCOMPARE(form->dtedtDataEmissao->text(), QStringLiteral("31/02/2020"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'DATA RUIM'"), 0);
        // Corrected, the same form saves.
        respostas.clear();
        form->dtedtDataEmissao->setDate(QDate(2020, 2, 29));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kPerguntaVeiculos});
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'DATA RUIM'"), 1);
    }

    void nomeObrigatorio()
    {
        const int antes = contar("SELECT COUNT(*) FROM CLIENTE");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtBairro->setFocus();
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), form->edtNome);
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE"), antes);
    }

    void saldoEUltimaCompraMudadosPorOutro()
    {
        const int codigo = novoCliente(QStringLiteral("COMPRA EM OUTRO CAIXA"), QStringLiteral("SALDO_CLI, ULTCOMP_CLI"),
                                       {10.0, QDate(2024, 1, 2)});
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        QCOMPARE(form->dtedtDataUltimaCompra->date(), QDate(2024, 1, 2));
        // A sale closed for this customer at another workstation meanwhile.
        run(db(), "UPDATE CLIENTE SET SALDO_CLI = 90, ULTCOMP_CLI = '2025-06-07' WHERE CODIGO_CLI = ?", {codigo});
        form->mskedtContato->setText(QStringLiteral("ZE"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT CONTATO_CLI FROM CLIENTE WHERE CODIGO_CLI = ?", {codigo}).toString(),
                 QStringLiteral("ZE"));
        QCOMPARE(scalar(db(), "SELECT SALDO_CLI FROM CLIENTE WHERE CODIGO_CLI = ?", {codigo}).toDouble(), 90.0);
        QCOMPARE(scalar(db(), "SELECT ULTCOMP_CLI FROM CLIENTE WHERE CODIGO_CLI = ?", {codigo}).toDate(),
                 QDate(2025, 6, 7));
    }

    // ---- the key of this insert and the vehicles question

    void duasEstacoesIncluemAoMesmoTempo()
    {
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI LIKE '%ESTACAO%'");
        QStringList veiculosDe;
        search::registrarInclusaoVeiculo([&veiculosDe](QWidget *, const QString &codigo) { veiculosDe << codigo; });
        fb::Connection outra;
        outra.attach(m_loja->parametros());
        {
            // The other workstation's insert is under way while this one saves ...
            fb::Transaction emCurso(outra);
            run(emCurso, "INSERT INTO CLIENTE (NOME_CLI) VALUES ('OUTRA ESTACAO 1')");
            RespostaComAcao respostas;
            // ... and it adds another one while the question is on screen here.
            respostas.aoPerguntar = [&outra] { run(outra, "INSERT INTO CLIENTE (NOME_CLI) VALUES ('OUTRA ESTACAO 2')"); };
            auto form = abrir(QStringLiteral("Incluir"));
            form->edtNome->setText(QStringLiteral("ESTA ESTACAO"));
            form->btbtnIncluir->click();
            emCurso.commit();
            QCOMPARE(respostas.textos, QStringList{kPerguntaVeiculos});
            const QString proprio = scalar(db(), "SELECT CODIGO_CLI FROM CLIENTE WHERE NOME_CLI = 'ESTA ESTACAO'").toString();
            QCOMPARE(form->mskedtCodigo->text(), proprio);
            QCOMPARE(veiculosDe, QStringList{proprio});
            QVERIFY(scalar(db(), "SELECT GEN_ID(GEN_CLIENTE_ID, 0) FROM RDB$DATABASE").toString() != proprio);
        }
        outra.detach();

        // Without the vehicles form yet: Yes says so, and the customer stays stored.
        search::registrarInclusaoVeiculo(nullptr);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("TERCEIRA ESTACAO"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), (QStringList{kPerguntaVeiculos, kIndisponivel}));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'TERCEIRA ESTACAO'"), 1);
    }

    void botoesDeVeiculosEHistorico()
    {
        const int codigo = novoCliente(QStringLiteral("DONO DE VEICULO"));
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Consultar"), QString::number(codigo));
        form->btbtnVeiculo->click();
        QTest::keyClick(form->edtNome, Qt::Key_F5);
        QCOMPARE(respostas.texts(), (QStringList{kIndisponivel, kIndisponivel}));
        QStringList abertos;
        search::registrarInclusaoVeiculo([&abertos](QWidget *, const QString &c) { abertos << "veiculos " + c; });
        search::registrarHistoricoCliente([&abertos](QWidget *, const QString &c) { abertos << "historico " + c; });
        form->btbtnVeiculo->click();
        QTest::keyClick(form->mskedtContato, Qt::Key_F5);
        QCOMPARE(abertos, (QStringList{QStringLiteral("veiculos %1").arg(codigo),
                                       QStringLiteral("historico %1").arg(codigo)}));
    }

    // ---- open receivables

    void saldoDevedor()
    {
        const int codigo = novoCliente(QStringLiteral("DEVEDOR"));
        const int outro = novoCliente(QStringLiteral("OUTRO DEVEDOR"));
        const char *titulo = "INSERT INTO CONTA_RECEBER (CODIGO_CLI, VALOR, VALOR_RESTANTE, STATUS) VALUES (?, ?, ?, ?)";
        run(db(), titulo, {codigo, 100.0, 100.0, QStringLiteral("N")});
        run(db(), titulo, {codigo, 50.0, 50.0, QStringLiteral("N")});
        run(db(), titulo, {codigo, 80.0, 30.0, QStringLiteral("P")});
        run(db(), titulo, {codigo, 70.0, 0.0, QStringLiteral("S")});
        run(db(), titulo, {outro, 999.0, 999.0, QStringLiteral("N")});
        QCOMPARE(ClienteRules::saldoDevedor(*Dados, codigo), qel::Money::fromWhole(150));
        auto form = abrir(QStringLiteral("Consultar"), QString::number(codigo));
        QCOMPARE(form->crrncedtSaldoDevedor->text(), QStringLiteral("150,00"));
        QVERIFY(form->crrncedtSaldoDevedor->isReadOnly());
        auto semTitulos = abrir(QStringLiteral("Consultar"), QString::number(novoCliente(QStringLiteral("SEM DIVIDA"))));
        QCOMPARE(semTitulos->crrncedtSaldoDevedor->text(), QStringLiteral("0,00"));
        run(db(), "DELETE FROM CONTA_RECEBER");
    }

    // ---- services done for the customer

    void servicos()
    {
        run(db(), "DELETE FROM CLIENTE_SERVICO");
        run(db(), "DELETE FROM SERVICO");
        run(db(), "INSERT INTO SERVICO (CODIGO, DESCRICAO, REF_SERVICO) VALUES (31, 'TROCA DE OLEO', 'OL-1')");
        run(db(), "INSERT INTO SERVICO (CODIGO, DESCRICAO, REF_SERVICO) VALUES (32, 'ALINHAMENTO', 'AL-2')");
        const int codigo = novoCliente(QStringLiteral("CLIENTE DE OFICINA"));
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        QVERIFY(paginas->isTabVisible(paginas->indexOf(form->tbshtExecucaoServicos)));
        paginas->setCurrentWidget(form->tbshtExecucaoServicos);
        QCOMPARE(form->lblInstrucaoServico->text(),
                 QStringLiteral("Duplo clique para alterar.\nSelecione e pressione DELETE para excluir."));

        // Incomplete: no service, then no date.
        form->btbtnGravaServicoClick();
        const QString incompleto = QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.");
        search::PerfilPesquisa aberto;
        search::definirPesquisaCodigo([&aberto](QWidget *, const search::PerfilPesquisa &p) {
            aberto = p;
            return QStringLiteral("31");
        });
        form->cmbbxServico->searchAction()->trigger();
        QCOMPARE(aberto.titulo, QStringLiteral("Serviços"));
        QCOMPARE(aberto.campos, QStringLiteral("CODIGO, REF_SERVICO,DESCRICAO "));
        QCOMPARE(form->edtDescricaoServico->text(), QStringLiteral("TROCA DE OLEO"));
        QCOMPARE(QApplication::focusWidget(), form->dtedtDataExecucao);
        form->btbtnGravaServicoClick();
        QCOMPARE(respostas.texts(), (QStringList{incompleto, incompleto}));
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO"), 0);
        // A code that names no service is no service either.
        respostas.clear();
        form->cmbbxServico->setText(QStringLiteral("77"));
        QVERIFY(form->edtDescricaoServico->text().isEmpty());
        form->dtedtDataExecucao->setDate(QDate(2024, 5, 6));
        form->btbtnGravaServicoClick();
        QCOMPARE(respostas.texts(), QStringList{incompleto});

        // A new entry: the database gives its key; the inputs are cleared.
        respostas.clear();
        form->cmbbxServico->setText(QStringLiteral("31"));
        form->btbtnGravaServicoClick();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO WHERE CODIGO_CLI = ?", {codigo}), 1);
        const int id = scalar(db(), "SELECT ID FROM CLIENTE_SERVICO").toInt();
        QVERIFY(id > 0);
        QVERIFY(form->cmbbxServico->text().isEmpty());
        QVERIFY(form->dtedtDataExecucao->isBlank());
        QCOMPARE(QApplication::focusWidget(), form->cmbbxServico);
        QCOMPARE(form->clntdtstServico().recordCount(), 1);
        const int colunaData = form->clntdtstServico().fieldByName("DATA").index();
        QCOMPARE(form->dbgrdServico->model()->headerData(colunaData, Qt::Horizontal).toString(), QStringLiteral("Data"));
        QCOMPARE(form->dbgrdServico->horizontalHeader()->visualIndex(colunaData), 0);
        QVERIFY(form->dbgrdServico->isColumnHidden(form->clntdtstServico().fieldByName("ID").index()));
        QCOMPARE(form->dbgrdServico->model()->index(0, form->clntdtstServico().fieldByName("DESCRICAO").index())
                     .data()
                     .toString(),
                 QStringLiteral("TROCA DE OLEO"));

        // Double click: the same row is changed.
        form->dbgrdServico->setCurrentRow(0);
        emit form->dbgrdServico->rowDoubleClicked(0);
        QVERIFY(!form->dbgrdServico->isEnabled());
        QCOMPARE(form->cmbbxServico->text(), QStringLiteral("31"));
        QCOMPARE(form->dtedtDataExecucao->date(), QDate(2024, 5, 6));
        form->cmbbxServico->setText(QStringLiteral("32"));
        form->dtedtDataExecucao->setDate(QDate(2024, 5, 7));
        form->btbtnGravaServicoClick();
        QVERIFY(form->dbgrdServico->isEnabled());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO"), 1);
        QCOMPARE(scalar(db(), "SELECT COD_SERVICO FROM CLIENTE_SERVICO WHERE ID = ?", {id}).toInt(), 32);
        QCOMPARE(scalar(db(), "SELECT DATA FROM CLIENTE_SERVICO WHERE ID = ?", {id}).toDate(), QDate(2024, 5, 7));

        // Ctrl+Delete does nothing; Delete asks: No keeps, Yes deletes.
        form->dbgrdServico->setFocus();
        QTest::keyClick(form->dbgrdServico, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(respostas.texts(), QStringList());
        respostas.answerNo();
        QTest::keyClick(form->dbgrdServico, Qt::Key_Delete);
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO"), 1);
        respostas.answerYes();
        QTest::keyClick(form->dbgrdServico, Qt::Key_Delete);
        QCOMPARE(respostas.texts(), (QStringList{QStringLiteral("Confirma a exclusão o serviço selecionado?"),
                                                 QStringLiteral("Confirma a exclusão o serviço selecionado?")}));
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO"), 0);
        QCOMPARE(form->clntdtstServico().recordCount(), 0);
        // The customer's own action was never pressed: the services are saved on their own.
        QVERIFY(form->isVisible());
    }

    void servicosSomenteLeituraForaDeAlterar_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("Consultar") << "Consultar";
        QTest::newRow("Excluir") << "Excluir";
    }
    void servicosSomenteLeituraForaDeAlterar()
    {
        QFETCH(QString, operacao);
        run(db(), "DELETE FROM CLIENTE_SERVICO");
        run(db(), "DELETE FROM SERVICO");
        run(db(), "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (31, 'TROCA DE OLEO')");
        const int codigo = novoCliente(QStringLiteral("SO OLHANDO"));
        run(db(), "INSERT INTO CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) VALUES (0, ?, '2024-01-01', 31)",
            {codigo});
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        auto form = abrir(operacao, QString::number(codigo));
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        QVERIFY(paginas->isTabVisible(paginas->indexOf(form->tbshtExecucaoServicos)));
        QCOMPARE(form->clntdtstServico().recordCount(), 1); // shown
        QVERIFY(!form->btbtnGravaServico->isEnabled());
        QVERIFY(!form->cmbbxServico->isEnabled());
        emit form->dbgrdServico->rowDoubleClicked(0);
        QVERIFY(form->dbgrdServico->isEnabled());
        form->dbgrdServico->setFocus();
        QTest::keyClick(form->dbgrdServico, Qt::Key_Delete);
        form->btbtnGravaServicoClick();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE_SERVICO WHERE CODIGO_CLI = ?", {codigo}), 1);
        run(db(), "DELETE FROM CLIENTE_SERVICO");
    }

    // ---- rows that keep a customer

    void excluirClienteEmUso_data()
    {
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("a sale") << "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO) VALUES (?, 1, 1)"
                                << "VENDA";
        QTest::newRow("a service order") << "INSERT INTO ORDESERV (CLIENTE) VALUES (?)" << "ORDESERV";
        QTest::newRow("a receivable") << "INSERT INTO CONTA_RECEBER (CODIGO_CLI, VALOR) VALUES (?, 1)"
                                      << "CONTA RECEBER";
        QTest::newRow("an invoice") << "INSERT INTO FATURA (NUMERO_FATURA, CODIGO_CLI) VALUES ('F1', ?)" << "FATURA";
        QTest::newRow("a vehicle") << "INSERT INTO VEICULO (CLIENTE, MODELO) VALUES (?, 'GOL')" << "VEICULO";
        QTest::newRow("a service done") << "INSERT INTO CLIENTE_SERVICO (ID, CODIGO_CLI) VALUES (0, ?)"
                                        << "CLIENTE SERVICO";
    }
    void excluirClienteEmUso()
    {
        QFETCH(QString, uso);
        QFETCH(QString, tabela);
        const int codigo = novoCliente(QStringLiteral("CLIENTE EM USO"));
        run(db(), uso, {codigo});
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE CODIGO_CLI = %1").arg(codigo);
        auto excluir = [&] {
            testkit::FormDriver driver;
            driver.quando<TfrmCadastroCliente>([](TfrmCadastroCliente &f) { f.btbtnIncluir->click(); });
            search::AbrirCadastro(nullptr, QStringLiteral("CLIENTE"), QStringLiteral("Excluir"), QString::number(codigo));
            QVERIFY(driver.cumprido());
        };
        {
            qel::msg::ScriptedAnswers respostas;
            respostas.answerYes();
            excluir();
            QCOMPARE(respostas.texts(),
                     (QStringList{QStringLiteral("Confirma a exclusão?"),
                                  QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ")
                                      + tabela}));
            QCOMPARE(contar(contagem), 1);
        }
        run(db(), QStringLiteral("DELETE FROM %1").arg(uso.section(QLatin1Char(' '), 2, 2)));
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        excluir();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        QCOMPARE(contar(contagem), 0);
    }

    // ---- how the browser and the quick search open it

    void abertoPeloNavegadorEPelaPesquisa()
    {
        QVERIFY(search::cadastroRegistrado(QStringLiteral("CLIENTE")));
        run(db(), "DELETE FROM CLIENTE WHERE NOME_CLI = 'NOVO PELA PESQUISA'");
        qel::msg::ScriptedAnswers respostas;
        search::definirPermissaoInclusao([](const QString &) { return true; });
        testkit::FormDriver driver;
        driver.quando<TfrmCadastroCliente>([](TfrmCadastroCliente &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Clientes [Incluir]"));
            f.edtNome->setText(QStringLiteral("NOVO PELA PESQUISA"));
            f.btbtnIncluir->click();
        });
        TfrmPesquisaRapidaPadrao pesquisa;
        const search::PerfilPesquisa p = search::perfilPesquisa(search::Entidade::Cliente);
        pesquisa.ConfigurarPesquisa(p.titulo, p.tabela, p.orderBy, p.where, p.campos, p.campos, p.titulos, p.numColunas,
                                    80, 350, 200, 150, 100, 100, 0, 0);
        pesquisa.show();
        auto *incluirNovo = pesquisa.findChild<QPushButton *>(QStringLiteral("btbtnIncluir"));
        QVERIFY(incluirNovo && incluirNovo->isVisible());
        QCOMPARE(incluirNovo->text(), QStringLiteral("F5 - Incluir Novo"));
        incluirNovo->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'NOVO PELA PESQUISA'"), 1);
        QCOMPARE(respostas.texts(), QStringList{kPerguntaVeiculos});
        search::definirPermissaoInclusao(nullptr);

        // The browser's "Alterar" on its current row.
        const int codigo = scalar(db(), "SELECT CODIGO_CLI FROM CLIENTE WHERE NOME_CLI = 'NOVO PELA PESQUISA'").toInt();
        QString aberto;
        testkit::FormDriver outro;
        outro.quando<TfrmCadastroCliente>([&aberto](TfrmCadastroCliente &f) {
            aberto = f.windowTitle() + ' ' + f.edtNome->text();
            f.btbtnFechar->click();
        });
        TfrmPesquisaPadrao browser;
        search::configurarPesquisaPadrao(browser, search::pesquisaPadrao(search::PesquisaPadrao::Clientes));
        browser.show();
        auto *grade = browser.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));
        QVERIFY(grade);
        for (int linha = 0; linha < browser.resultado().rowCount(); ++linha) {
            grade->setCurrentRow(linha);
            if (browser.textoColuna(0) == QString::number(codigo))
                break;
        }
        QCOMPARE(browser.textoColuna(0), QString::number(codigo));
        browser.ExecutarOperacao(QStringLiteral("Alterar"));
        QVERIFY(outro.cumprido());
        QCOMPARE(aberto, QStringLiteral("Cadastro de Clientes [Alterar] NOVO PELA PESQUISA"));
    }

    // ---- the controls, per operation, and how the pages look

    void controles()
    {
        empresa(QStringLiteral("S"), QStringLiteral("N"));
        const int codigo = novoCliente(QStringLiteral("CLIENTE DO DESENHO"));
        qel::msg::ScriptedAnswers respostas;
        const QString texto = dumpOperacoes<TfrmCadastroCliente>(QString::number(codigo));
        QCOMPARE(respostas.texts(), QStringList());
        golden::comparar(texto, QStringLiteral("master/expected/TfrmCadastroCliente.txt"));
    }

    void paginas()
    {
        const int codigo = novoCliente(QStringLiteral("CLIENTE DA FOTO"), QStringLiteral("CGCCPF_CLI, CIDADE_CLI"),
                                       {QStringLiteral("52998224725"), QStringLiteral("BELO HORIZONTE")});
        auto form = abrir(QStringLiteral("Alterar"), QString::number(codigo));
        QTabWidget *paginas = form->findChild<QTabWidget *>();
        const QList<std::pair<QWidget *, QWidget *>> vistas = {
            {form->tbshtInformacoesGerais, form->edtNomeVendedor},
            {form->tbshtInformacoesComplementares, form->edtSite},
            {form->tbshtEnderecoCobranca, form->edtCidadeCobranca},
            {form->tbshtEnderecoEntrega, form->edtCidadeEntrega},
            {form->tbshtExecucaoServicos, form->dbgrdServico},
            {form->tbshtObservacoes, form->mmObservacao},
        };
        for (const auto &[pagina, controle] : vistas) {
            paginas->setCurrentWidget(pagina);
            testkit::capturar(*form, QStringLiteral("cliente_") + pagina->objectName(),
                              {form->edtNome, form->btbtnIncluir, form->btbtnHistorico, controle});
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(TestCadastroCliente)
#include "tst_cadastro_cliente.moc"
