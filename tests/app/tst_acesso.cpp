// The login dialog, the password dialog, the users form and the rights editor
// over a real database, driven as a user would.

#include "app/Acesso.h"

#include "app/untAcesso.h"
#include "app/untCadastroUsuario.h"
#include "app/untControleAcesso.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/acesso/UsuarioLogado.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/Concorrencia.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using shopsql::run;
using shopsql::scalar;

namespace {

const QString N150 = QString(150, 'N');

// Runs `acao` on the modal dialog of type Form as soon as it is shown.
template <class Form>
void quandoAberto(std::function<void(Form &)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        if (auto *form = qobject_cast<Form *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            acao(*form);
        }
    });
    timer->start();
}

void clicar(QPushButton *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
}

void clicarCelula(qel::DataGrid *grade, int linha, int coluna)
{
    const QModelIndex celula = grade->model()->index(linha, coluna);
    grade->scrollTo(celula);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
}

void escolher(QComboBox *lista, const QString &nome)
{
    lista->setCurrentIndex(lista->findText(nome));
}

} // namespace

class TestAcesso : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    std::unique_ptr<TfrmPrincipal> m_janela;
    QHash<QString, qint64> m_ids; // "NOME/SENHA" -> ID_USUARIO

    fb::Connection &db() { return m_loja->conexao(); }

    // Writes the row as the users form would, except that the password is
    // taken as given (so tests may hold rows the form would refuse).
    qint64 usuario(const QString &nome, const QString &senha, const QString &administrador = "N",
                   const QVariant &acesso = N150, const QString &funcao = "CAIXA")
    {
        const qint64 id = shopsql::insertReturning(db(), "INSERT INTO USUARIO (NOME, FUNCAO, COMISSAO, SENHA, ADMINISTRADOR, "
                                                         "ACESSO) VALUES (?, ?, 1.5, ?, ?, ?) RETURNING ID_USUARIO",
                                                   {nome, funcao, Criptografar("C", senha), administrador, acesso})
                              .toLongLong();
        m_ids.insert(nome + "/" + senha, id);
        return id;
    }

    void semUsuarios()
    {
        run(db(), "DELETE FROM USUARIO");
        m_ids.clear();
    }

    QString campo(qint64 id, const QString &coluna)
    {
        return scalar(db(), QStringLiteral("SELECT %1 FROM USUARIO WHERE ID_USUARIO = ?").arg(coluna), {id}).toString();
    }

    int totalUsuarios() { return scalar(db(), "SELECT COUNT(*) FROM USUARIO").toInt(); }

    void esquecerUsuarioLogado()
    {
        acesso::usuarioLogado().id = -1;
        acesso::usuarioLogado().nome = "NINGUEM";
        m_janela->AcessoUsuario.clear();
        acesso::usuarioLogado().administrador = false;
        m_janela->UsuarioLogado = false;
    }

    void escreverConfig(const QByteArray &conteudo)
    {
        QFile arquivo(ArquivoConfig());
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(conteudo);
    }

    int linhaDe(const QString &nome)
    {
        ds::ClientDataSet &auxiliar = *m_loja->dados().ClienteAuxiliar;
        const int coluna = auxiliar.fieldByName("NOME").index();
        for (int linha = 0; linha < auxiliar.recordCount(); ++linha)
            if (auxiliar.valueAt(linha, coluna).toString() == nome)
                return linha;
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_janela = std::make_unique<TfrmPrincipal>(m_loja->dados());
        frmPrincipal = m_janela.get();
        app::registrarAcesso(*m_janela);
    }

    void cleanupTestCase()
    {
        m_janela.reset();
        m_loja.reset();
    }

    // ---------------------------------------------------------------- login

    void login_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("entra"); // "NOME/SENHA" of the user who logs in, empty: refused
        QTest::newRow("right name and password") << "ANA" << "111" << "ANA/111";
        QTest::newRow("another user's password") << "ANA" << "222" << "";
        QTest::newRow("another user's name") << "MARIA" << "111" << "";
        QTest::newRow("no name chosen") << "" << "111" << "";
        QTest::newRow("same name, first password") << "JOSE" << "222" << "JOSE/222";
        QTest::newRow("same name, second password") << "JOSE" << "333" << "JOSE/333";
        QTest::newRow("fewer than 3 characters") << "ZE" << "AB" << "";
        QTest::newRow("typed in small letters") << "LIA" << "abc" << "LIA/ABC";
    }
    void login()
    {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, entra);
        semUsuarios();
        usuario("ANA", "111", "S", QString(150, 'S'));
        usuario("JOSE", "222");
        usuario("JOSE", "333", "N", "SN");
        usuario("MARIA", "444");
        usuario("ZE", "AB");
        usuario("LIA", "ABC");
        esquecerUsuarioLogado();

        TfrmAcesso form(m_janela.get());
        form.LoginInicial = true;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.cmbUsuario->currentIndex(), -1);
        QCOMPARE(form.cmbUsuario->count(), 6);
        escolher(form.cmbUsuario, nome);
        QTest::keyClicks(form.edtSenha, senha);
        clicar(form.btnOk);

        if (entra.isEmpty()) {
            QVERIFY(form.isVisible());
            QVERIFY(!form.Logado());
            QCOMPARE(form.lblMensagem->text(), QStringLiteral("Senha ou nome de usuário incorreto"));
            QVERIFY(form.edtSenha->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), form.cmbUsuario);
            QCOMPARE(acesso::usuarioLogado().id, -1);
            QVERIFY(!m_janela->UsuarioLogado);
            return;
        }
        const qint64 id = m_ids.value(entra);
        QVERIFY(!form.isVisible());
        QVERIFY(form.Logado());
        QCOMPARE(acesso::usuarioLogado().id, int(id));
        QCOMPARE(acesso::usuarioLogado().nome, nome);
        QCOMPARE(m_janela->AcessoUsuario, campo(id, "ACESSO"));
        QCOMPARE(acesso::usuarioLogado().administrador, nome == "ANA");
        QVERIFY(m_janela->UsuarioLogado);
    }

    // After a restart no name is chosen, even for the only user: a first Ok
    // without picking one is refused and the focus goes to the list.
    void loginStartsWithNoNameChosen()
    {
        semUsuarios();
        usuario("ANA", "111");
        esquecerUsuarioLogado();
        TfrmAcesso form(m_janela.get());
        form.LoginInicial = true;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.cmbUsuario->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), form.cmbUsuario);
        QTest::keyClicks(form.edtSenha, "111");
        clicar(form.btnOk);
        QVERIFY(!form.Logado());
        QCOMPARE(form.lblMensagem->text(), QStringLiteral("Senha ou nome de usuário incorreto"));
        escolher(form.cmbUsuario, "ANA");
        QTest::keyClicks(form.edtSenha, "111");
        clicar(form.btnOk);
        QVERIFY(form.Logado());
    }

    void passwordEditsShowAsterisks()
    {
        TfrmAcesso login(m_janela.get());
        TfrmAcessoSenha senha;
        TfrmCadastroUsuario usuarios;
        for (QLineEdit *edit : {login.edtSenha, senha.edtSenha, usuarios.edtSenha}) {
            edit->setText(QStringLiteral("ABC"));
            QCOMPARE(edit->displayText(), QStringLiteral("***"));
        }
    }

    void loginWithEmptyTable()
    {
        semUsuarios();
        esquecerUsuarioLogado();
        TfrmAcesso form(m_janela.get());
        form.show();
        QCOMPARE(form.cmbUsuario->count(), 1);
        QCOMPARE(form.cmbUsuario->itemText(0), QString());
        QTest::keyClicks(form.edtSenha, "123");
        clicar(form.btnOk);
        QVERIFY(form.isVisible());
        QCOMPARE(form.lblMensagem->text(), QStringLiteral("Senha ou nome de usuário incorreto"));
        QVERIFY(!m_janela->UsuarioLogado);
    }

    void loginClosesOnlyByItsButtons()
    {
        semUsuarios();
        usuario("ANA", "111");
        TfrmAcesso form(m_janela.get());
        form.show();
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(form.lblMensagem->text(), QStringLiteral("Mensagem..."));
        QCOMPARE(form.windowTitle(), QStringLiteral("Informações de Acesso "));
        escolher(form.cmbUsuario, "ANA");
        testkit::capturar(form, "TfrmAcesso", {form.cmbUsuario, form.edtSenha, form.btnOk, form.btnCancelar});
        QVERIFY(!form.close()); // the window's close command, Alt+F4
        QTest::keyClick(form.edtSenha, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        clicar(form.btnCancelar);
        QVERIFY(!form.isVisible());
    }

    void cancelAtStartUpEndsTheProgram()
    {
        semUsuarios();
        usuario("ANA", "111");
        quandoAberto<TfrmAcesso>([](TfrmAcesso &form) { clicar(form.btnCancelar); });
        QVERIFY(!m_janela->login(*m_janela, true));
    }

    void changeOfUser()
    {
        semUsuarios();
        const qint64 ana = usuario("ANA", "111", "S", QString(150, 'S'));
        const qint64 jose = usuario("JOSE", "333", "N", N150);
        esquecerUsuarioLogado();
        auto entrar = [](const QString &nome, const QString &senha) {
            quandoAberto<TfrmAcesso>([nome, senha](TfrmAcesso &form) {
                escolher(form.cmbUsuario, nome);
                QTest::keyClicks(form.edtSenha, senha);
                clicar(form.btnOk);
            });
        };
        entrar("ANA", "111");
        QVERIFY(m_janela->login(*m_janela, true));
        m_janela->AplicarAcesso(m_janela->AcessoUsuario);
        QVERIFY(m_janela->acao("cadastro.clientes")->isEnabled());

        // Cancelled: the previous user, his rights and his name stay.
        quandoAberto<TfrmAcesso>([](TfrmAcesso &form) {
            escolher(form.cmbUsuario, "JOSE");
            QTest::keyClicks(form.edtSenha, "333");
            clicar(form.btnCancelar);
        });
        m_janela->MudarUsuario();
        QCOMPARE(acesso::usuarioLogado().id, int(ana));
        QCOMPARE(acesso::usuarioLogado().nome, QStringLiteral("ANA"));
        QCOMPARE(m_janela->AcessoUsuario, QString(150, 'S'));
        QVERIFY(acesso::usuarioLogado().administrador);
        QVERIFY(!m_janela->UsuarioLogado);
        QVERIFY(m_janela->acao("cadastro.clientes")->isEnabled());

        entrar("JOSE", "333");
        m_janela->MudarUsuario();
        QCOMPARE(acesso::usuarioLogado().id, int(jose));
        QVERIFY(!acesso::usuarioLogado().administrador);
        QVERIFY(!m_janela->acao("cadastro.clientes")->isEnabled());
    }

    // ---------------------------------------------------------------- password dialog

    void passwordDialog_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("somenteAdministrador");
        QTest::addColumn<QString>("liberado"); // "NOME/SENHA", empty: refused
        QTest::addColumn<QString>("mensagem");
        const QString incorreta = "Senha incorreta, digite novamente.";
        const QString soAdm = "Acesso permitido apenas para admistradores.";
        QTest::newRow("administrator") << "999" << false << "GERENTE/999" << "";
        QTest::newRow("cashier") << "123" << false << "CAIXA/123" << "";
        QTest::newRow("administrator only: administrator") << "999" << true << "GERENTE/999" << "";
        QTest::newRow("administrator only: cashier refused") << "123" << true << "" << soAdm;
        QTest::newRow("first row with the password wins") << "555" << false << "A1/555" << "";
        QTest::newRow("first row wins, not an administrator") << "555" << true << "" << soAdm;
        QTest::newRow("unknown password") << "777" << false << "" << incorreta;
        QTest::newRow("fewer than 3 characters") << "99" << false << "" << incorreta;
    }
    void passwordDialog()
    {
        QFETCH(QString, senha);
        QFETCH(bool, somenteAdministrador);
        QFETCH(QString, liberado);
        QFETCH(QString, mensagem);
        semUsuarios();
        usuario("A1", "555", "N");
        usuario("GERENTE", "999", "S");
        usuario("CAIXA", "123", "N");
        usuario("A2", "555", "S");
        usuario("Z", "99", "S");
        escreverConfig("");

        TfrmAcessoSenha form;
        form.SomenteAdministrador = somenteAdministrador;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.edtSenha, senha);
        clicar(form.btnOk);
        if (liberado.isEmpty()) {
            QVERIFY(form.isVisible());
            QVERIFY(form.IdUsuarioLiberado.isEmpty());
            QCOMPARE(form.lblMensagem->text(), mensagem);
            QVERIFY(form.edtSenha->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), form.edtSenha);
        } else {
            QVERIFY(!form.isVisible());
            QCOMPARE(form.IdUsuarioLiberado, QString::number(m_ids.value(liberado)));
        }
    }

    void passwordDialogGivesNothingWhenLeft_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Esc") << true;
    }
    void passwordDialogGivesNothingWhenLeft()
    {
        QFETCH(bool, esc);
        semUsuarios();
        usuario("CAIXA", "123", "N");
        usuario("GERENTE", "999", "S");
        escreverConfig("");
        QString titulo, mensagem;
        bool fechouSozinho = true;
        quandoAberto<TfrmAcessoSenha>([&, esc](TfrmAcessoSenha &form) {
            titulo = form.windowTitle();
            QTest::keyClicks(form.edtSenha, "123");
            clicar(form.btnOk);
            mensagem = form.lblMensagem->text();
            fechouSozinho = !form.isVisible() || form.close();
            if (!esc)
                testkit::capturar(form, "TfrmAcessoSenha", {form.edtSenha, form.lblMensagem});
            if (esc)
                QTest::keyClick(form.edtSenha, Qt::Key_Escape);
            else
                clicar(form.btnCancelar);
        });
        QCOMPARE(PedirSenha(nullptr, "Zerar Estoque", true), QString());
        QCOMPARE(titulo, QStringLiteral("Acesso de Usuário   ->   ZERAR ESTOQUE"));
        QCOMPARE(mensagem, QStringLiteral("Acesso permitido apenas para admistradores."));
        QVERIFY(!fechouSozinho); // neither the refused password nor Alt+F4 closed it
    }

    void passwordDialogConfirms()
    {
        semUsuarios();
        const qint64 gerente = usuario("GERENTE", "999", "S");
        escreverConfig("");
        quandoAberto<TfrmAcessoSenha>([](TfrmAcessoSenha &form) {
            QTest::keyClicks(form.edtSenha, "999");
            QTest::keyClick(form.edtSenha, Qt::Key_Return); // on to Ok
            clicar(form.btnOk);
        });
        QCOMPARE(PedirSenha(nullptr, "Zerar Estoque", true), QString::number(gerente));
    }

    void fixedPassword_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("guardada"); // kept with GravarSenhaFixa, empty: none
        QTest::addColumn<QString>("preenchida");
        QTest::newRow("fixa_senha S, none kept") << QByteArray("[VENDA]\r\nfixa_senha=S\r\n") << "" << "000";
        QTest::newRow("fixa_senha S, one kept") << QByteArray("[VENDA]\r\nfixa_senha=S\r\n") << "321" << "321";
        QTest::newRow("fixa_senha s") << QByteArray("[VENDA]\r\nfixa_senha=s\r\n") << "321" << "";
        QTest::newRow("no key") << QByteArray("[VENDA]\r\n") << "" << "";
    }
    void fixedPassword()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, guardada);
        QFETCH(QString, preenchida);
        escreverConfig(config);
        if (!guardada.isEmpty())
            QVERIFY(acesso::GravarSenhaFixa(ArquivoConfig(), guardada));
        TfrmAcessoSenha form;
        form.show();
        QCOMPARE(form.edtSenha->text(), preenchida);
        QVERIFY(form.IdUsuarioLiberado.isEmpty());
        escreverConfig("");
    }

    // ---------------------------------------------------------------- users form

    void usersFormButtons()
    {
        semUsuarios();
        usuario("GERENTE", "999", "S", N150, "DONO");
        usuario("ANA", "111", "N", N150, "CAIXA");
        TfrmCadastroUsuario form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Manutenção de Usuários"));
        auto estado = [&] {
            return QStringList{form.btnIncluir->text(), form.btnIncluir->isEnabled() ? "I" : "-",
                               form.btnCancelar->isEnabled() ? "C" : "-", form.btnExcluir->isEnabled() ? "E" : "-",
                               form.pnlDados->isEnabled() ? "P" : "-", form.grdUsuarios->isEnabled() ? "G" : "-"}
                .join(' ');
        };
        QCOMPARE(estado(), QStringLiteral("Incluir I - - - G"));
        QCOMPARE(form.grdUsuarios->model()->rowCount(), 2);
        const int colunaNome = m_loja->dados().ClienteAuxiliar->fieldByName("NOME").index();
        QCOMPARE(form.grdUsuarios->model()->index(0, colunaNome).data().toString(), QStringLiteral("ANA")); // by name

        clicar(form.btnIncluir);
        QCOMPARE(estado(), QStringLiteral("Gravar I C - P -"));
        QCOMPARE(form.modo(), TfrmCadastroUsuario::Modo::Novo);
        clicar(form.btnCancelar);
        QCOMPARE(estado(), QStringLiteral("Incluir I - - - G"));

        const QModelIndex gerente = form.grdUsuarios->model()->index(1, colunaNome);
        const QPoint celula = form.grdUsuarios->visualRect(gerente).center();
        QTest::mouseClick(form.grdUsuarios->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(form.grdUsuarios->viewport(), Qt::LeftButton, {}, celula);
        QCOMPARE(estado(), QStringLiteral("Gravar I C E P -"));
        QCOMPARE(form.modo(), TfrmCadastroUsuario::Modo::Edicao);
        QCOMPARE(form.edtNome->text(), QStringLiteral("GERENTE"));
        QCOMPARE(form.edtFuncao->text(), QStringLiteral("DONO"));
        QCOMPARE(form.edtSenha->text(), QStringLiteral("999"));
        QCOMPARE(form.edtSenha->echoMode(), QLineEdit::Password);
        QCOMPARE(form.edtComissao->text(), QStringLiteral("% 1,50"));
        QVERIFY(form.chkAdministrador->isChecked());
        testkit::capturar(form, "TfrmCadastroUsuario", {form.grdUsuarios, form.edtNome, form.edtSenha});

        clicar(form.btnCancelar);
        QCOMPARE(estado(), QStringLiteral("Incluir I - - - G"));
        QVERIFY(form.edtNome->text().isEmpty());
        QVERIFY(form.edtSenha->text().isEmpty());
        QVERIFY(form.chkAdministrador->isChecked()); // keeps its state
    }

    void saveUser_data()
    {
        QTest::addColumn<QString>("editado"); // name of the user edited, empty: a new one
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        const QString campos = "Existe campos que não foram preenchidos corretamente.";
        const QString repetida = "Senha incorreta, informe novamente.";
        QTest::newRow("new: empty name") << "" << "" << "VENDEDOR" << "456" << false << campos;
        QTest::newRow("new: blank name") << "" << "  " << "VENDEDOR" << "456" << false << campos;
        QTest::newRow("new: empty function") << "" << "PEDRO" << "" << "456" << false << campos;
        QTest::newRow("new: 2-character password") << "" << "PEDRO" << "VENDEDOR" << "45" << false << campos;
        QTest::newRow("new: another user's password") << "" << "PEDRO" << "VENDEDOR" << "123" << false << repetida;
        QTest::newRow("new: saved") << "" << "PEDRO" << "VENDEDOR" << "456" << true << "";
        QTest::newRow("edit: his own password unchanged") << "CAIXA" << "CAIXA" << "OPERADOR" << "123" << false << "";
        QTest::newRow("edit: another user's password") << "CAIXA" << "CAIXA" << "OPERADOR" << "999" << false << repetida;
        QTest::newRow("edit: last administrator keeps the flag")
            << "GERENTE" << "GERENTE" << "DONO" << "999" << false
            << "Este é o único administrador do sistema e não pode deixar de ser administrador.";
        QTest::newRow("edit: administrator named") << "CAIXA" << "CAIXA" << "CAIXA" << "123" << true << "";
        // Stored as Latin-1 these would become "??": nobody could log in.
        QTest::newRow("new: password Latin-1 cannot hold")
            << "" << "PEDRO" << "VENDEDOR" << QString::fromUtf8("😀😀") << false << app::kMsgSenhaCaracteres;
        QTest::newRow("new: typographic quote in the password")
            << "" << "PEDRO" << "VENDEDOR" << QString::fromUtf8("AB’C") << false << app::kMsgSenhaCaracteres;
        QTest::newRow("edit: name Latin-1 cannot hold")
            << "CAIXA" << QString::fromUtf8("JOÃO 😀") << "CAIXA" << "123" << false << app::kMsgNomeCaracteres;
    }
    void saveUser()
    {
        QFETCH(QString, editado);
        QFETCH(QString, nome);
        QFETCH(QString, funcao);
        QFETCH(QString, senha);
        QFETCH(bool, administrador);
        QFETCH(QString, mensagem);
        semUsuarios();
        usuario("GERENTE", "999", "S", N150, "DONO");
        const qint64 caixa = usuario("CAIXA", "123", "N", "SNS", "CAIXA");
        qel::msg::ScriptedAnswers caixas;

        TfrmCadastroUsuario form;
        form.show();
        if (editado.isEmpty())
            clicar(form.btnIncluir);
        else
            form.EditarUsuario(linhaDe(editado));
        form.edtNome->setText(nome);
        form.edtFuncao->setText(funcao);
        form.edtSenha->setText(senha);
        form.edtComissao->setValue(qel::Money::fromDouble(2.5));
        form.chkAdministrador->setChecked(administrador);
        clicar(form.btnIncluir);

        if (!mensagem.isEmpty()) {
            QCOMPARE(caixas.texts(), QStringList{mensagem});
            QCOMPARE(form.btnIncluir->text(), QStringLiteral("Gravar")); // what was typed stays
            QCOMPARE(form.edtNome->text(), nome);
            QCOMPARE(totalUsuarios(), 2);
            QCOMPARE(campo(caixa, "FUNCAO"), QStringLiteral("CAIXA"));
            return;
        }
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(form.btnIncluir->text(), QStringLiteral("Incluir"));
        const qint64 id = editado.isEmpty()
            ? scalar(db(), "SELECT ID_USUARIO FROM USUARIO WHERE NOME = ?", {nome}).toLongLong()
            : caixa;
        QCOMPARE(totalUsuarios(), editado.isEmpty() ? 3 : 2);
        QCOMPARE(campo(id, "FUNCAO"), funcao);
        QCOMPARE(Criptografar("D", campo(id, "SENHA")), senha);
        QCOMPARE(campo(id, "ADMINISTRADOR"), QString(administrador ? "S" : "N"));
        QCOMPARE(scalar(db(), "SELECT COMISSAO FROM USUARIO WHERE ID_USUARIO = ?", {id}).toDouble(), 2.5);
        QCOMPARE(campo(id, "ACESSO"), editado.isEmpty() ? N150 : QStringLiteral("SNS"));
        QCOMPARE(form.grdUsuarios->model()->rowCount(), totalUsuarios());
    }

    // Cancelar empties every edit: the commission shown for the last user is
    // not saved again with the next new one.
    void clearedCommissionIsNotSavedWithTheNextUser()
    {
        semUsuarios();
        usuario("GERENTE", "999", "S", N150, "DONO");
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroUsuario form;
        form.show();
        form.EditarUsuario(linhaDe("GERENTE"));
        QCOMPARE(form.edtComissao->value(), qel::Money::fromDouble(1.5));
        clicar(form.btnCancelar);
        QCOMPARE(form.edtComissao->value(), qel::Money());
        clicar(form.btnIncluir);
        form.edtNome->setText("PEDRO");
        form.edtFuncao->setText("VENDEDOR");
        form.edtSenha->setText("456");
        clicar(form.btnIncluir);
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(scalar(db(), "SELECT COALESCE(COMISSAO, 0) FROM USUARIO WHERE NOME = 'PEDRO'").toDouble(), 0.0);
    }

    void commissionThatIsNotANumberIsNotSaved()
    {
        semUsuarios();
        usuario("GERENTE", "999", "S");
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroUsuario form;
        form.show();
        clicar(form.btnIncluir);
        form.edtNome->setText("PEDRO");
        form.edtFuncao->setText("VENDEDOR");
        form.edtSenha->setText("456");
        form.edtComissao->setFocus();
        QTest::keyClicks(form.edtComissao, "1,2,3");
        clicar(form.btnIncluir);
        QCOMPARE(caixas.texts(), QStringList{"Existe campos que não foram preenchidos corretamente."});
        QCOMPARE(totalUsuarios(), 1);
    }

    void userChangedElsewhereClosesTheForm()
    {
        semUsuarios();
        usuario("GERENTE", "999", "S");
        const qint64 caixa = usuario("CAIXA", "123", "N");
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroUsuario form;
        form.show();
        form.EditarUsuario(linhaDe("CAIXA"));
        run(db(), "UPDATE USUARIO SET FUNCAO = 'GERENTE' WHERE ID_USUARIO = ?", {caixa});
        form.edtFuncao->setText("OPERADOR");
        clicar(form.btnIncluir);
        QCOMPARE(caixas.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(campo(caixa, "FUNCAO"), QStringLiteral("GERENTE"));
    }

    // Another workstation saved after this form read the users: the rules
    // are checked on the users as stored, and the grid then shows them.
    void otherWorkstationSavedMeanwhile_data()
    {
        QTest::addColumn<QString>("outra");   // what the other workstation did
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("added a user with the same password") << "insert" << QString::fromUtf8(app::kMsgSenhaRepetida);
        QTest::newRow("demoted the other administrator")
            << "demote" << QString::fromUtf8(app::kMsgRetirarUltimoAdministrador);
    }
    void otherWorkstationSavedMeanwhile()
    {
        QFETCH(QString, outra);
        QFETCH(QString, mensagem);
        semUsuarios();
        usuario("GERENTE", "999", "S");
        const qint64 dono = usuario("DONO", "777", "S");
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroUsuario form;
        form.show();
        if (outra == "insert") {
            clicar(form.btnIncluir);
            form.edtNome->setText("PEDRO");
            form.edtFuncao->setText("VENDEDOR");
            form.edtSenha->setText("456");
        } else {
            form.EditarUsuario(linhaDe("GERENTE"));
            form.chkAdministrador->setChecked(false);
        }
        fb::Connection estacao;
        estacao.attach(db().params());
        if (outra == "insert")
            run(estacao, "INSERT INTO USUARIO (NOME, FUNCAO, SENHA, ADMINISTRADOR, ACESSO) VALUES ('MARIA', 'CAIXA', ?, 'N', ?)",
                {Criptografar("C", "456"), N150});
        else
            run(estacao, "UPDATE USUARIO SET ADMINISTRADOR = 'N' WHERE ID_USUARIO = ?", {dono});
        const int antes = totalUsuarios();
        clicar(form.btnIncluir);
        QCOMPARE(caixas.texts(), QStringList{mensagem});
        QCOMPARE(totalUsuarios(), antes);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM USUARIO WHERE ADMINISTRADOR = 'S'").toInt(), outra == "insert" ? 2 : 1);
        QCOMPARE(form.btnIncluir->text(), QStringLiteral("Gravar"));
        QCOMPARE(form.grdUsuarios->model()->rowCount(), totalUsuarios());
    }

    // Two saves at the same moment: the second waits for the first and then
    // sees it, so both can never pass the rules.
    void simultaneousSavesAreSerialised_data()
    {
        QTest::addColumn<bool>("rebaixar");
        QTest::newRow("two new users with one password") << false;
        QTest::newRow("the last two administrators demoted") << true;
    }
    void simultaneousSavesAreSerialised()
    {
        QFETCH(bool, rebaixar);
        semUsuarios();
        const qint64 gerente = usuario("GERENTE", "999", "S");
        const qint64 dono = usuario("DONO", "777", "S");
        const fb::ConnectionParams banco = db().params();

        // The first workstation is inside its save, not committed yet.
        fb::Connection primeira;
        primeira.attach(banco);
        fb::TransactionOptions reserva;
        reserva.reservedForWrite = {"USUARIO"};
        fb::Transaction salvando(primeira, reserva);
        if (rebaixar)
            run(salvando, "UPDATE USUARIO SET ADMINISTRADOR = 'N' WHERE ID_USUARIO = ?", {dono});
        else
            run(salvando, "INSERT INTO USUARIO (NOME, FUNCAO, SENHA, ADMINISTRADOR, ACESSO) VALUES ('MARIA', 'CAIXA', ?, 'N', ?)",
                {Criptografar("C", "456"), N150});

        app::GravacaoUsuario resultado;
        QString falha;
        // The second workstation reads the users and saves its change.
        auto segunda = [&] {
            fb::Connection conexao;
            conexao.attach(banco);
            ds::ClientDataSet usuarios(conexao);
            usuarios.setSql("Select * from USUARIO order by NOME");
            usuarios.open();
            app::DadosUsuario dados;
            std::optional<qint64> editado;
            if (rebaixar) {
                usuarios.locate("ID_USUARIO", gerente);
                usuarios.edit();
                usuarios.fieldByName("ADMINISTRADOR").setValue("N");
                dados = {"GERENTE", "CAIXA", "999", false};
                editado = gerente;
            } else {
                usuarios.append();
                usuarios.fieldByName("NOME").setValue("PEDRO");
                usuarios.fieldByName("FUNCAO").setValue("VENDEDOR");
                usuarios.fieldByName("SENHA").setValue(Criptografar("C", "456"));
                usuarios.fieldByName("ADMINISTRADOR").setValue("N");
                dados = {"PEDRO", "VENDEDOR", "456", false};
            }
            usuarios.post();
            resultado = app::GravarUsuarioConferido(usuarios, [&](const QList<app::Usuario> &armazenados) {
                return app::ValidarGravacaoUsuario(armazenados, dados, editado);
            });
        };
        QVERIFY(testkit::segundaEsperaPelaPrimeira(salvando, segunda, &falha));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(resultado.validacao.mensagem, QString::fromUtf8(rebaixar ? app::kMsgRetirarUltimoAdministrador
                                                                           : app::kMsgSenhaRepetida));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM USUARIO WHERE ADMINISTRADOR = 'S'").toInt(), rebaixar ? 1 : 2);
        QCOMPARE(totalUsuarios(), rebaixar ? 2 : 3);
    }

    void deleteUser_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("segundoAdministrador");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");
        const QStringList pergunta{"Confirma a exclusão?"};
        QTest::newRow("cashier, Sim") << "CAIXA" << false << true << pergunta << true;
        QTest::newRow("cashier, Não") << "CAIXA" << false << false << pergunta << false;
        QTest::newRow("one of two administrators") << "GERENTE" << true << true << pergunta << true;
        QTest::newRow("the last administrator")
            << "GERENTE" << false << true
            << QStringList{"Este é o único administrador do sistema e não pode ser excluído."} << false;
    }
    void deleteUser()
    {
        QFETCH(QString, nome);
        QFETCH(bool, segundoAdministrador);
        QFETCH(bool, sim);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        semUsuarios();
        usuario("GERENTE", "999", "S");
        usuario("CAIXA", "123", "N");
        if (segundoAdministrador)
            usuario("DONO", "777", "S");
        const int antes = totalUsuarios();
        qel::msg::ScriptedAnswers caixas;
        caixas.answer(sim ? qel::msg::Answer::Yes : qel::msg::Answer::No);

        TfrmCadastroUsuario form;
        form.show();
        form.EditarUsuario(linhaDe(nome));
        clicar(form.btnExcluir);
        QCOMPARE(caixas.texts(), mensagens);
        QCOMPARE(totalUsuarios(), excluido ? antes - 1 : antes);
        QCOMPARE(form.grdUsuarios->model()->rowCount(), totalUsuarios());
        // Declined or refused, the user stays open in the panel.
        QCOMPARE(form.btnIncluir->text(), QString(excluido ? "Incluir" : "Gravar"));
    }

    // ---------------------------------------------------------------- rights editor

    void rightsEditor_data()
    {
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<QStringList>("passos"); // click:ROW, space:ROW, marcar, desmarcar
        QTest::addColumn<QString>("esperado");

        QString longa = QString(150, 'S');
        longa[0] = 'N';
        longa[76] = 'X';
        QString esperada = longa.left(78);
        esperada[0] = 'S';
        esperada[1] = 'N';
        esperada[2] = 'N';
        QTest::newRow("150 characters become 78, 77 kept")
            << QVariant(longa) << QStringList{"click:0", "click:1", "space:2"} << esperada;

        QTest::newRow("short string") << QVariant("SS") << QStringList{} << "SS" + QString(76, 'N');
        QTest::newRow("no string") << QVariant() << QStringList{"click:76"} << QString(77, 'N') + "S";

        QString semMarca(78, 'N');
        semMarca[76] = 'S';
        QTest::newRow("Marcar Todos leaves 77 as it was")
            << QVariant(QString(78, 'N')) << QStringList{"marcar"} << QString(76, 'S') + "NS";
        QTest::newRow("Desmarcar Todos leaves 77 as it was")
            << QVariant(QString(78, 'S')) << QStringList{"desmarcar"} << QString(76, 'N') + "SN";
        QTest::newRow("a row toggled after Marcar Todos") << QVariant(semMarca) << QStringList{"marcar", "click:5"}
                                                               << QString(5, 'S') + "N" + QString(70, 'S') + "SS";
    }
    void rightsEditor()
    {
        QFETCH(QVariant, gravado);
        QFETCH(QStringList, passos);
        QFETCH(QString, esperado);
        semUsuarios();
        const qint64 ana = usuario("ANA", "111", "N", gravado);
        const qint64 outro = usuario("BETO", "222", "N", N150);

        TfrmControleAcesso form;
        form.show();
        QCOMPARE(form.grdAcesso->model()->rowCount(), 77);
        escolher(form.cmbUsuario, "ANA");
        clicar(form.btnExibir);
        QCOMPARE(form.usuarioExibido(), std::optional<qint64>(ana));
        QCOMPARE(form.grdAcesso->currentIndex().row(), 0);
        for (const QString &passo : passos) {
            const int linha = passo.section(':', 1).toInt();
            if (passo.startsWith("click")) {
                clicarCelula(form.grdAcesso, linha, TfrmControleAcesso::kColunaLiberado);
            } else if (passo.startsWith("space")) {
                form.grdAcesso->setCurrentIndex(form.grdAcesso->model()->index(linha, TfrmControleAcesso::kColunaLiberado));
                QTest::keyClick(form.grdAcesso, Qt::Key_Space);
            } else if (passo == "marcar") {
                form.mniMarcarTodos->trigger();
            } else {
                form.mniDesmarcarTodos->trigger();
            }
        }
        clicar(form.btnGravar);
        QCOMPARE(campo(ana, "ACESSO"), esperado);
        QCOMPARE(campo(outro, "ACESSO"), N150);
        QVERIFY(!form.btnGravar->isEnabled());
        QVERIFY(form.pnlSelecao->isEnabled());
        QCOMPARE(form.cmbUsuario->currentIndex(), -1);
    }

    void rightsEditorPicksTheChosenOfTwoNamesakes()
    {
        semUsuarios();
        const qint64 primeiro = usuario("JOSE", "222", "N", QString(78, 'S'));
        const qint64 segundo = usuario("JOSE", "333", "N", QString(78, 'N'));
        TfrmControleAcesso form;
        form.show();
        form.cmbUsuario->setCurrentIndex(form.cmbUsuario->findData(segundo));
        clicar(form.btnExibir);
        QCOMPARE(form.editor().linhas().at(0).ACESSO, QStringLiteral("N"));
        clicarCelula(form.grdAcesso, 0, TfrmControleAcesso::kColunaLiberado);
        clicar(form.btnGravar);
        QCOMPARE(campo(segundo, "ACESSO"), "S" + QString(77, 'N'));
        QCOMPARE(campo(primeiro, "ACESSO"), QString(78, 'S'));
    }

    void rightsEditorButtons()
    {
        semUsuarios();
        usuario("ANA", "111", "N", "SN");
        qel::msg::ScriptedAnswers caixas;
        TfrmControleAcesso form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Controle de Acesso"));
        QVERIFY(!form.btnGravar->isEnabled());
        QVERIFY(!form.btnCancelar->isEnabled());
        QVERIFY(!form.grdAcesso->isEnabled());
        clicar(form.btnExibir); // nobody chosen
        QCOMPARE(caixas.texts(), QStringList{"Selecione o usuário desejado."});
        QVERIFY(form.btnExibir->isEnabled());

        escolher(form.cmbUsuario, "ANA");
        clicar(form.btnExibir);
        QVERIFY(form.btnGravar->isEnabled());
        QVERIFY(form.grdAcesso->isEnabled());
        QVERIFY(!form.pnlSelecao->isEnabled());
        const QModelIndex liberado = form.grdAcesso->model()->index(0, TfrmControleAcesso::kColunaLiberado);
        const QModelIndex bloqueado = form.grdAcesso->model()->index(1, TfrmControleAcesso::kColunaLiberado);
        QVERIFY(liberado.data(Qt::DecorationRole).value<QIcon>().cacheKey()
                != bloqueado.data(Qt::DecorationRole).value<QIcon>().cacheKey());
        QCOMPARE(form.grdAcesso->model()->index(0, 0).data().toString(), QStringLiteral("Cadastro->Clientes"));
        QTest::keyClick(form.grdAcesso, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.grdAcesso->model()->rowCount(), 77);
        testkit::capturar(form, "TfrmControleAcesso", {form.grdAcesso, form.btnGravar});

        clicarCelula(form.grdAcesso, 0, TfrmControleAcesso::kColunaLiberado);
        clicar(form.btnCancelar);
        QVERIFY(!form.btnGravar->isEnabled());
        QVERIFY(!form.grdAcesso->isEnabled());
        QVERIFY(form.pnlSelecao->isEnabled());
        QCOMPARE(form.cmbUsuario->currentIndex(), -1);
        QCOMPARE(campo(m_ids.value("ANA/111"), "ACESSO"), QStringLiteral("SN"));
    }

    void rightsEditorWithoutUsers()
    {
        semUsuarios();
        qel::msg::ScriptedAnswers caixas;
        TfrmControleAcesso form;
        form.show();
        clicar(form.btnExibir);
        QCOMPARE(caixas.texts(), QStringList{"Selecione o usuário desejado."});
        QVERIFY(!form.btnGravar->isEnabled());
    }

    void menuCommandsOpenTheForms_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("users") << "utilitarios.usuarios.cadastro" << "Manutenção de Usuários";
        QTest::newRow("rights") << "utilitarios.usuarios.controleAcesso" << "Controle de Acesso";
    }
    void menuCommandsOpenTheForms()
    {
        QFETCH(QString, comando);
        QFETCH(QString, titulo);
        m_janela->AplicarAcesso(QString(150, 'S'));
        QString aberto;
        quandoAberto<qel::QelForm>([&aberto](qel::QelForm &form) {
            aberto = form.windowTitle();
            form.reject();
        });
        m_janela->executarComando(comando);
        QCOMPARE(aberto, titulo);
    }
};

QTEST_MAIN(TestAcesso)
#include "tst_acesso.moc"
