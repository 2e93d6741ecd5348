// The main window over a real database: the overdue lights, the first
// showing with its pictures, rights and banner, the exit question.

#include "program/Comandos.h"

#include "app/Inicializacao.h"
#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "app/untSplash.h"
#include "app/Utilitarios.h"
#include "data/untDados.h"
#include "finance/ControleTitulos.h"
#include "kit/acesso/UsuarioLogado.h"
#include "kit/dialogs/untSelecionaData.h"
#include "kit/search/untPesquisaPadrao.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/untControleVenda.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QToolBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using shopsql::run;

class TestPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    std::unique_ptr<TfrmPrincipal> novaJanela()
    {
        auto janela = std::make_unique<TfrmPrincipal>(m_loja->dados(), std::chrono::milliseconds(0));
        frmPrincipal = janela.get();
        app::registrarComandos(*janela);
        return janela;
    }

    // What one click opens: the modal forms, each closed unanswered (Cancelar
    // where the form refuses any other way out), and the message boxes
    // (questions answered "Não"), joined by " + ".
    static QString whatOpens(const std::function<void()> &click, bool comTitulo = false)
    {
        QStringList opened;
        QList<QPointer<QWidget>> seen;
        QHash<QWidget *, int> tentativas;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (!seen.contains(modal)) {
                seen << modal;
                opened << QString::fromLatin1(modal->metaObject()->className()).section(QStringLiteral("::"), -1)
                              + (comTitulo ? QStringLiteral(": ") + modal->windowTitle() : QString());
            }
            // Cancelar where the form has one; a form still open after it
            // (Cancelar only empties some forms) gets its Fechar, then a
            // plain reject.
            const int tentativa = tentativas[modal.data()]++;
            QTimer::singleShot(0, [modal, tentativa] {
                if (!modal)
                    return;
                QPushButton *botao = nullptr;
                if (tentativa == 0)
                    botao = modal->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
                for (const char *nome : {"btnFechar", "btbtnFechar"})
                    if (!botao && tentativa <= 1)
                        botao = modal->findChild<QPushButton *>(QLatin1String(nome));
                if (botao && botao->isEnabled())
                    botao->click();
                else if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                    dialog->reject();
            });
        });
        poll.start();
        qel::msg::ScriptedAnswers boxes;
        click();
        opened << boxes.texts();
        return opened.join(QStringLiteral(" + "));
    }

    static void leafEntries(const std::vector<app::MenuEntry> &entries, QStringList &ids)
    {
        for (const app::MenuEntry &e : entries) {
            if (e.isSubmenu())
                leafEntries(e.children, ids);
            else if (!e.id.isEmpty() && e.visible)
                ids << e.id;
        }
    }

    void writeConfig(const QByteArray &content)
    {
        QFile file(m_loja->arquivo("Config.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
    }

    void overdueLights_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("dueInDays");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("green");
        QTest::newRow("receivables empty") << "CONTA_RECEBER" << 99 << "" << true;
        QTest::newRow("receivable N due today") << "CONTA_RECEBER" << 0 << "N" << false;
        QTest::newRow("receivable P due yesterday") << "CONTA_RECEBER" << -1 << "P" << false;
        QTest::newRow("receivable S due yesterday") << "CONTA_RECEBER" << -1 << "S" << true;
        QTest::newRow("receivable N due tomorrow") << "CONTA_RECEBER" << 1 << "N" << true;
        QTest::newRow("payables empty") << "CONTA_PAGAR" << 99 << "" << true;
        QTest::newRow("payable N due today") << "CONTA_PAGAR" << 0 << "N" << false;
        QTest::newRow("payable P due yesterday") << "CONTA_PAGAR" << -1 << "P" << false;
        QTest::newRow("payable S due yesterday") << "CONTA_PAGAR" << -1 << "S" << true;
        QTest::newRow("payable N due tomorrow") << "CONTA_PAGAR" << 1 << "N" << true;
    }
    void overdueLights()
    {
        QFETCH(QString, table);
        QFETCH(int, dueInDays);
        QFETCH(QString, status);
        QFETCH(bool, green);
        run(m_loja->conexao(), "DELETE FROM CONTA_RECEBER");
        run(m_loja->conexao(), "DELETE FROM CONTA_PAGAR");
        if (dueInDays != 99)
            run(m_loja->conexao(),
                QStringLiteral("INSERT INTO %1 (DESCRICAO, DATA_VENCIMENTO, VALOR, STATUS) VALUES ('T', ?, 10, ?)")
                    .arg(table),
                {QDate::currentDate().addDays(dueInDays), status});
        auto janela = novaJanela();
        janela->AtualizarAvisos();
        const bool receivables = table == "CONTA_RECEBER";
        QCOMPARE(receivables ? janela->receberEmDia() : janela->pagarEmDia(), green);
        QCOMPARE(receivables ? janela->pagarEmDia() : janela->receberEmDia(), true);
    }

    void companyFieldsRead()
    {
        run(m_loja->conexao(), "DELETE FROM DADOSEMPRESA");
        auto janela = novaJanela();
        janela->AtualizarAvisos();
        QVERIFY(acesso::usuarioLogado().inicioBarra.isEmpty());
        run(m_loja->conexao(), "INSERT INTO DADOSEMPRESA (FANTASIA, INICIO_BARRA, ESTADO) VALUES ('LOJA', '789', 'SP')");
        janela->AtualizarAvisos();
        QCOMPARE(acesso::usuarioLogado().inicioBarra, QStringLiteral("789"));
        QCOMPARE(janela->EstadoEmpresa, QStringLiteral("SP"));
    }

    void firstShowing_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("no Config.ini section IMAGENS") << QByteArray("[VENDA]\r\nabre_orcamento=N\r\n");
        QTest::newRow("broken picture paths")
            << QByteArray("[IMAGENS]\r\npapelparede=/nao/existe.jpg\r\nfundobotao=" + QFile::encodeName(testenv::processTempDir())
                          + "\r\nsplash=\r\n");
    }
    void firstShowing()
    {
        QFETCH(QByteArray, config);
        writeConfig(config);
        auto janela = novaJanela();
        int logins = 0;
        janela->login = [&](TfrmPrincipal &p, bool inicial) {
            ++logins;
            p.UsuarioLogado = true;
            p.AcessoUsuario = QString(26, 'N') + "SS" + QString(50, 'N');
            return inicial;
        };
        QVERIFY(!janela->bannerVisivel());
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        QCOMPARE(logins, 1);
        QVERIFY(janela->painelConsultaVisivel()); // 27 and 28 granted
        QVERIFY(!janela->acao(QStringLiteral("cadastro.clientes"))->isEnabled());
        QVERIFY(janela->acao(QStringLiteral("ajuda.sobre"))->isEnabled());
    }

    // An error in the login or in the first overdue queries is shown once the
    // splash is gone, and the first showing goes on: banner, window, no user.
    void errorInTheFirstShowingClosesTheSplash_data()
    {
        QTest::addColumn<bool>("noLogin");
        QTest::newRow("login fails") << true;
        QTest::newRow("overdue queries fail") << false;
    }
    void errorInTheFirstShowingClosesTheSplash()
    {
        QFETCH(bool, noLogin);
        writeConfig("");
        struct Respostas : qel::msg::Responder {
            QStringList textos;
            bool splashNaTela = false;
            qel::msg::Answer respond(qel::msg::Kind, const QString &texto, QWidget *) override
            {
                textos << texto;
                splashNaTela = splashNaTela || (frmSplash && frmSplash->isVisible());
                return qel::msg::Answer::Ok;
            }
        } respostas;
        qel::msg::Responder *anterior = qel::msg::setResponder(&respostas);

        auto janela = novaJanela();
        frmSplash = new TfrmSplash;
        frmSplash->show();
        QPointer<TfrmSplash> splash = frmSplash;
        janela->login = [&](TfrmPrincipal &p, bool) -> bool {
            if (noLogin)
                throw std::runtime_error("sem acesso ao banco");
            p.UsuarioLogado = true;
            p.AcessoUsuario = QString(150, 'S');
            m_loja->conexao().detach(); // the overdue queries that follow fail
            return true;
        };
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        qel::msg::setResponder(anterior);
        if (!m_loja->conexao().isAttached())
            m_loja->conexao().attach(m_loja->parametros());

        QVERIFY(splash.isNull());
        QCOMPARE(frmSplash, nullptr);
        QVERIFY(!respostas.splashNaTela);
        QCOMPARE(respostas.textos.size(), 1);
        QVERIFY2(respostas.textos.first().startsWith(QStringLiteral("Erro inesperado\n\n")), qPrintable(respostas.textos.first()));
        if (noLogin)
            QVERIFY(respostas.textos.first().endsWith(QStringLiteral("sem acesso ao banco")));
        QVERIFY(janela->isVisible());
        // Without a user only the always-open entries work.
        QCOMPARE(janela->acao(QStringLiteral("cadastro.clientes"))->isEnabled(), !noLogin);
    }

    // The window system appends a set display name to every caption; the
    // program sets none, so captions read exactly as the forms give them.
    void captionsReadExactly()
    {
        app::PrepararAplicacao();
        QCOMPARE(QApplication::applicationName(), QStringLiteral("QelVendasLight"));
        QApplication::setApplicationName(QStringLiteral("outro nome"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("outro nome"));
        QApplication::setApplicationName(QStringLiteral("QelVendasLight"));

        auto janela = novaJanela();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Sistema de Controle de Vendas"));
        QCOMPARE(qel::msg::createBox(qel::msg::Kind::Question, "?")->windowTitle(), QStringLiteral("QelSoftware"));
        TfrmPesquisaRapidaPadrao pesquisa;
        pesquisa.ConfigurarPesquisa("Grupo", "GRUPO", " ORDER BY DESCRICAO ", "", "COD_GRUPO,DESCRICAO",
                                    "COD_GRUPO,DESCRICAO", "Código,Descrição", 2, 100, 400, 0, 0, 0, 0, 0, 0);
        QCOMPARE(pesquisa.windowTitle(), QStringLiteral("Pesquisa rápida de Grupo"));
    }

    // The utility library's own messages reach the user once the program is set up.
    void invalidDateIsShownAfterStartUp()
    {
        app::PrepararAplicacao();
        qel::msg::ScriptedAnswers boxes;
        QVERIFY(!ValidarData(QStringLiteral("31/02/2024")));
        QVERIFY(ValidarData(QStringLiteral("  /  /    ")));
        QCOMPARE(boxes.texts(), QStringList{"Data Inválida"});
        QCOMPARE(boxes.shown().first().kind, qel::msg::Kind::Error);
    }

    // Config.ini written on Windows names pictures with "\\": read as "/",
    // relative ones under the shop folder. A folder or a device named there
    // is left out without blocking the start-up.
    void picturesNamedWithBackslashes_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("relative path") << true;
        QTest::newRow("absolute path") << false;
    }
    void picturesNamedWithBackslashes()
    {
        QFETCH(bool, relative);
        const QString shop = PastaPrograma();
        QDir(shop).mkpath("imagens");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (const char *name : {"papel.png", "fundo.png", "logo.png"})
            QVERIFY(picture.save(shop + "/imagens/" + name));
        QString folder = relative ? QStringLiteral("imagens") : shop + "/imagens";
        folder.replace('/', '\\');
        writeConfig(("[IMAGENS]\r\npapelparede=" + folder + "\\papel.png\r\nfundobotao=" + folder
                     + "\\fundo.png\r\nsplash=" + folder + "\\logo.png\r\n")
                        .toUtf8());
        TfrmSplash splash;
        QVERIFY(!splash.findChild<QLabel *>("mgLogoEmpresa")->pixmap().isNull());
        auto janela = novaJanela();
        janela->login = [](TfrmPrincipal &, bool) { return true; };
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        QVERIFY(!janela->findChild<QLabel *>("mgPapelParede")->pixmap().isNull());
        QVERIFY(janela->findChild<QToolBar *>("tlbrBotoes")->autoFillBackground());
    }

    void picturesThatAreNoFilesAreLeftOut()
    {
        const QString fifo = testenv::processTempDir() + "/fila";
        QVERIFY(QProcess::execute("mkfifo", {fifo}) == 0);
        writeConfig(("[IMAGENS]\r\npapelparede=" + fifo + "\r\nfundobotao=/dev/zero\r\nsplash="
                     + testenv::processTempDir() + "\r\n")
                        .toUtf8());
        TfrmSplash splash;
        QVERIFY(splash.findChild<QLabel *>("mgLogoEmpresa")->pixmap().isNull());
        auto janela = novaJanela();
        janela->login = [](TfrmPrincipal &, bool) { return true; };
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        QVERIFY(janela->findChild<QLabel *>("mgPapelParede")->pixmap().isNull());
        QFile::remove(fifo);
    }

    void exitQuestion()
    {
        auto janela = novaJanela();
        janela->show();
        {
            qel::msg::ScriptedAnswers boxes;
            boxes.answerNo();
            QVERIFY(!janela->close());
            QVERIFY(janela->isVisible());
            QCOMPARE(boxes.texts(), QStringList{"Deseja realmente sair do sistema?"});
        }
        qel::msg::ScriptedAnswers boxes;
        boxes.answerYes();
        QVERIFY(janela->close());
    }

    // Every command of the Financeiro menu, with all rights: the form it
    // opens and that form's caption; the two title lists refresh the lights.
    void everyFinanceCommandOpensItsForm_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("abre");
        QTest::newRow("fluxo de caixa") << "financeiro.caixa.fluxoCaixa" << "TfrmControleCaixa: Movimento de Caixa";
        QTest::newRow("lancamento em caixa") << "financeiro.caixa.lancamento" << "TfrmPesquisaPadrao: Pesquisa de Consulta de Lançamentos";
        QTest::newRow("contas a receber") << app::kCmdContasReceber
                                          << "TfrmControleContaReceber: Controle de Contas a Receber";
        QTest::newRow("contas a pagar") << app::kCmdContasPagar << "TfrmControleContaPagar: Controle de Contas a Pagar";
        QTest::newRow("recebimento por cliente")
            << "financeiro.contas.recebimentoCliente"
            << "TfrmControleBaixaContaReceberCliente: Baixa de Contas a Receber por Cliente";
        QTest::newRow("pagamento por fornecedor")
            << "financeiro.contas.pagamentoFornecedor"
            << "TfrmControleBaixaContaPagarFornecedor: Baixa de Contas a Pagar por Fornecedor";
        QTest::newRow("emitir faturas") << "financeiro.faturamento.emitirFaturas"
                                        << "TfrmControleEmissaoFatura: Controle de Emissão de Fatura";
        QTest::newRow("consulta de faturas") << "financeiro.faturamento.consultaBaixa"
                                             << "TfrmControleConsultaBaixaFatura: Controle de Consulta e Baixa de Faturas";
        QTest::newRow("lancamento de cartoes") << "financeiro.cartao.lancamento"
                                               << "TfrmControleLancamentoCartao: Lançamento de Cartões";
        QTest::newRow("baixa de cartao") << "financeiro.cartao.baixa" << "TfrmControleBaixaCartao: Controle Baixa de Cartão";
        QTest::newRow("cheques") << "financeiro.controleCheque" << "TfrmControleCheque: Controle de Cheques";
    }

    void everyFinanceCommandOpensItsForm()
    {
        QFETCH(QString, id);
        QFETCH(QString, abre);
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QAction *acao = janela->acao(id);
        QVERIFY2(acao && acao->isEnabled(), qPrintable(id));
        QCOMPARE(whatOpens([acao] { acao->trigger(); }, true), abre);
    }

    // Rights only at positions 1, 2 and 15: every menu entry and tool button
    // is clicked and what it opens is compared, disabled ones open nothing.
    void everyEntryAndButtonForAUserWithFewRights()
    {
        writeConfig("[PROGRAMAS]\r\ncalculadora=programa-que-nao-existe\r\n");
        auto janela = novaJanela();
        janela->AplicarAcesso(QStringLiteral("SS") + QString(12, 'N') + QStringLiteral("S") + QString(63, 'N'));
        const QString browser = QStringLiteral("TfrmPesquisaPadrao");
        const QString naoDisponivel = QStringLiteral("Função ainda não disponível.");
        const QHash<QString, QString> menu = {
            {"cadastro.clientes", browser},
            {"cadastro.fornecedores", browser},
            {"cadastro.veiculosEmpresa", browser},
            {"movimento.venda", "TfrmControleVenda"},
            {"relatorios.gerenciais.vendas.porVendedor", "TfrmRelatorioOrcamentoVendedor"},
            {"relatorios.servicosCliente", "TfrmRelatorioServicoCliente"},
            {"utilitarios.importarHuvSystem", "TfrmAcessoSenha"},
            {"utilitarios.importarCadastroProduto", "TfrmAcessoSenha"},
            {"ajuda.sobre", "TfrmSobreSistema"},
            {"ajuda.help", QString::fromUtf8(app::kMsgSemAjuda)},
        };
        const QHash<QString, QString> buttons = {
            {"tlbttnCliente", browser},
            {"tlbttnFornecedor", browser},
            {"tlbttnVenda", "TfrmControleVenda"},
            {"tlbttnCalculadora", QString::fromUtf8(app::kMsgSemCalculadora)},
            {"tlbttnSair", "Deseja realmente sair do sistema?"},
            {"tlbttnAlteraUsuario", "TfrmAcesso"},
        };
        QStringList ids;
        leafEntries(app::mainMenu(), ids);
        for (const QString &id : std::as_const(ids)) {
            QAction *acao = janela->acao(id);
            QVERIFY2(acao, qPrintable(id));
            QCOMPARE(id + " -> " + whatOpens([acao] { acao->trigger(); }), id + " -> " + menu.value(id));
        }
        int clicked = 0;
        for (const app::ToolButton &b : app::toolBar()) {
            if (b.isSeparator())
                continue;
            QToolButton *botao = janela->botao(b.name);
            QVERIFY2(botao, qPrintable(b.name));
            if (botao->menu()) {
                for (QAction *item : botao->menu()->actions())
                    QCOMPARE(b.name + " " + item->text() + " -> " + whatOpens([item] { item->trigger(); }),
                             b.name + " " + item->text() + " -> ");
            }
            QCOMPARE(b.name + " -> " + whatOpens([botao] { botao->click(); }), b.name + " -> " + buttons.value(b.name));
            ++clicked;
        }
        QCOMPARE(clicked, 13);
    }

    // A menu entry's icon is there once its menu opens (it is looked up in
    // the icon theme only then), submenus' entries included.
    void menuIconsOnceTheMenuOpens()
    {
        app::PrepararAplicacao();
        auto janela = novaJanela();
        int comIcone = 0;
        std::function<void(const std::vector<app::MenuEntry> &)> conferir;
        conferir = [&](const std::vector<app::MenuEntry> &entradas) {
            for (const app::MenuEntry &e : entradas) {
                if (e.reserved || !e.visible || e.isSeparator())
                    continue;
                QAction *acao = janela->acao(e.id);
                if (!acao)
                    continue;
                QMenu *dono = nullptr;
                for (QObject *onde : acao->associatedObjects())
                    if (auto *menu = qobject_cast<QMenu *>(onde); menu && menu != acao->menu())
                        dono = menu;
                if (dono && !e.iconName.isEmpty()) {
                    emit dono->aboutToShow();
                    QCOMPARE(e.id + ": " + (acao->icon().isNull() ? "no icon" : "icon"),
                             e.id + ": " + (QIcon::hasThemeIcon(e.iconName) ? "icon" : "no icon"));
                    ++comIcone;
                }
                if (e.isSubmenu())
                    conferir(e.children);
            }
        };
        for (const app::MenuEntry &topo : app::mainMenu())
            conferir(topo.children);
        QVERIFY(comIcone > 0);
    }

    // Sair and Logoff carry no right: a user without positions 14 and 71
    // leaves the program and changes user with them.
    void sairAndLogoffWithoutTheirMenuRights()
    {
        auto janela = novaJanela();
        const QString fewRights = QStringLiteral("SS") + QString(12, 'N') + QStringLiteral("S") + QString(63, 'N');
        int changes = 0;
        janela->login = [&](TfrmPrincipal &p, bool inicial) {
            changes += inicial ? 0 : 1;
            p.UsuarioLogado = true;
            p.AcessoUsuario = inicial ? fewRights : QString(150, 'S');
            return true;
        };
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        QVERIFY(!janela->acao(QLatin1String(app::kCmdSair))->isEnabled());
        QVERIFY(!janela->acao(QLatin1String(app::kCmdMudarUsuario))->isEnabled());

        janela->botao(QStringLiteral("tlbttnAlteraUsuario"))->click();
        QCOMPARE(changes, 1);
        QVERIFY(janela->acao(QStringLiteral("cadastro.produtos"))->isEnabled()); // the new user's rights

        janela->AplicarAcesso(fewRights);
        qel::msg::ScriptedAnswers boxes;
        boxes.answerYes();
        janela->botao(QStringLiteral("tlbttnSair"))->click();
        QCOMPARE(boxes.texts(), QStringList{"Deseja realmente sair do sistema?"});
        QVERIFY(!janela->isVisible());
    }

    // The report forms of the menu, each opened with its caption.
    void reportCommandsOpenTheirForms_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        const auto linha = [](const char *id, const char *caption) {
            QTest::newRow(id) << QString::fromLatin1(id) << QString::fromUtf8(caption);
        };
        linha("relatorios.gerenciais.vendas.porPeriodo", "Relatório de Vendas por Período");
        linha("relatorios.gerenciais.vendas.porUsuario", "Relatório de Vendas por Funcionário");
        linha("relatorios.gerenciais.vendas.porCliente", "Relatório de Vendas por Cliente");
        linha("relatorios.gerenciais.vendas.porProduto", "Relatório de Orçamento por Produto");
        linha("relatorios.gerenciais.vendas.porVendedor", "Relatório de Vendas por Vendedor");
        linha("relatorios.gerenciais.vendas.rankProdutos", "Rank de Produtos");
        linha("relatorios.gerenciais.compras.porPeriodo", "Relatório de Compras por Período");
        linha("relatorios.gerenciais.compras.porFornecedor", "Relatório de Compras por Fornecedor");
        linha("relatorios.gerenciais.orcamentos", "Relatório de Orçamento por Período");
        linha("relatorios.gerenciais.totaisEstatisticas", "Relatório de Totais e Estatísticos");
        linha("relatorios.gerenciais.lucroEstatistico", "Relatório de Lucro Estatístico");
        linha("relatorios.gerenciais.movimentacaoFornecedor", "Relatório de Movimentação por Fornecedor");
        linha("relatorios.gerenciais.pontoEquilibrio", "Relatório de Ponto de Equilíbrio");
        linha("relatorios.gerenciais.lucroProdutoFornecedor", "Relatório de Lucro por Produto e Fornecedor");
        linha("relatorios.gerenciais.comissaoVendedor", "Relatório de Comissão de Vendas por Vendedor");
        linha("relatorios.financeiros.contasPagar", "Relatório de Contas a Pagar");
        linha("relatorios.financeiros.contasReceber", "Relatório de Contas a Receber");
        linha("relatorios.financeiros.faturas", "Relatório de Fatura");
        linha("relatorios.financeiros.fluxoCaixa", "Relatório de Movimento de Caixa");
        linha("relatorios.financeiros.lancamentoCartoes", "frmRelatorioLancamentoCartao");
        linha("relatorios.fiscal.inventarioEstoque", "Inventário de Estoque de Produtos");
        linha("relatorios.fiscal.balancoProdutos", "Relatório de Balanço de Produtos");
        linha("relatorios.fiscal.precoEstoque", "Listagem Preço X Estoque");
        linha("relatorios.comercial.etiquetaCodigoBarras", "Gerador de Etiquetas - Código de Barras");
        linha("relatorios.comercial.etiquetasEnderecamento", "Etiqueta de Endereçamento");
        linha("relatorios.comercial.aniversariantes", "Listagem de Aniversariantes/Início de Contrato");
        linha("relatorios.comercial.tabelaPrecos", "Relatório de Tabela de Preço dos Produtos");
        linha("relatorios.comercial.folhaPonto", "Impressão de Folha de Ponto");
        linha("relatorios.cadastro.clientes", "Listagem Geral de Clientes");
        linha("relatorios.cadastro.fornecedores", "Listagem Geral de Fornecedores");
        linha("relatorios.cadastro.produtos", "Listagem Geral de Produtos");
        linha("relatorios.cadastro.produtosResumida", "Listagem de Produtos Resumida");
        linha("relatorios.ordemServico", "Relatório Ordem de Serviço");
        linha("relatorios.servicosCliente", "Listagem de Serviços por Cliente");
    }
    void reportCommandsOpenTheirForms()
    {
        QFETCH(QString, id);
        QFETCH(QString, caption);
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QStringList captions;
        QPointer<QWidget> seen;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || modal == seen)
                return;
            seen = modal;
            captions << modal->windowTitle();
            QTimer::singleShot(0, [modal] {
                if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                    dialog->reject();
            });
        });
        poll.start();
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(id);
        captions << boxes.texts();
        QCOMPARE(captions, QStringList{caption});
    }

    void commandWithoutFormIsAnnounced()
    {
        auto janela = novaJanela();
        // A counted menu entry whose form is not built yet.
        QString semFormulario;
        std::function<void(const std::vector<app::MenuEntry> &)> procurar = [&](const auto &entradas) {
            for (const app::MenuEntry &e : entradas) {
                if (semFormulario.isEmpty() && e.children.empty() && !e.id.isEmpty() && e.isCounted()
                    && !janela->comandoDisponivel(e.id))
                    semFormulario = e.id;
                procurar(e.children);
            }
        };
        procurar(app::mainMenu());
        if (semFormulario.isEmpty())
            QSKIP("every menu command has its form");
        janela->AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(semFormulario);
        QCOMPARE(boxes.texts(), QStringList{"Função ainda não disponível."});
        boxes.clear();
        janela->AplicarAcesso(QString(150, 'N'));
        janela->executarComando(semFormulario); // disabled: nothing
        QVERIFY(boxes.texts().isEmpty());
    }

    void saleCommandOpensTheCounter()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QString titulo;
        testkit::FormDriver driver;
        driver.quando<TfrmControleVenda>([&](TfrmControleVenda &balcao) {
            titulo = balcao.windowTitle();
            balcao.btbtnFechar->click();
        });
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(QLatin1String(app::kCmdVenda));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Emissão de Venda"));
        QVERIFY(boxes.texts().isEmpty());
    }

    void masterDataCommandsOpenTheBrowser()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QString titulo;
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaPadrao>([&](TfrmPesquisaPadrao &browser) {
            titulo = browser.windowTitle();
            browser.reject();
        });
        janela->executarComando(QStringLiteral("cadastro.clientes"));
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.contains(QStringLiteral("Clientes")), qPrintable(titulo));
    }

    void receivablesFromTheDropDownRefreshTheLights()
    {
        run(m_loja->conexao(), "DELETE FROM CONTA_RECEBER");
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        janela->AtualizarAvisos();
        QVERIFY(janela->receberEmDia());
        run(m_loja->conexao(), "INSERT INTO CONTA_RECEBER (DESCRICAO, DATA_VENCIMENTO, VALOR, STATUS) VALUES ('T', ?, 1, 'N')",
            {QDate::currentDate()});
        qel::msg::ScriptedAnswers boxes;
        testkit::FormDriver driver;
        driver.quando<financeiro::TfrmControleContaReceber>(
            [](financeiro::TfrmControleContaReceber &lista) { lista.btbtnFechar->click(); });
        QToolButton *contas = janela->botao(QStringLiteral("tlbttnConta"));
        QVERIFY(contas && contas->menu());
        contas->menu()->actions().first()->trigger();
        QVERIFY(driver.cumprido());
        QVERIFY(!janela->receberEmDia());
    }

    void minimumStockClosedWithFecharRunsNothing()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        driver.quando<TfrmSelecionaData>([](TfrmSelecionaData &dialogo) { dialogo.btnFechar->click(); });
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(QLatin1String(app::kCmdRelatorioEstoqueMinimo));
        QVERIFY(driver.cumprido());
        QVERIFY(driver.inesperados().isEmpty());
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void cleanupTestCase()
    {
        m_loja.reset();
    }
};

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
