// The service-order form driven as the shop's clerk does, over a real
// database: its four states, opening a stored order from another form (with
// and without the change password), the customer and vehicle look-ups, lines
// and totals as saved, the audit logs, the life of an order (quote, open,
// finished, reopened, deleted) with its lines, money rows and stock, the
// instalment plan after a finish, a save that fails halfway, and bad input.

#include "OrdemServicoTeste.h"
#include "SenhaTeste.h"

#include "app/untPrincipal.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/documento/GradeItens.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/balcao/untControleParcelamento.h"
#include "sales/os/untEmissaoOS.h"
#include "sales/Vendas.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "util/Configuracao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using ordemservicoteste::dinheiro;
using ordemservicoteste::fechado;
using ordemservicoteste::linhas;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// The controls a user can press, by the state table's names.
QString ligados(const TfrmEmissaoOS &f)
{
    const std::pair<const char *, QWidget *> controles[] = {
        {"novo", f.btbtnNovo},         {"buscar", f.btbtnBuscarOS},  {"historico", f.historico},
        {"fechar", f.fechar},          {"abas", f.tbshtDados},       {"finalizar", f.finalizar},
        {"imprimir", f.imprimir},      {"salvar", f.salvaorcamento}, {"excluir", f.excluir},
        {"cancelar", f.btbtnCancelar}, {"abrirOS", f.btbtnAbrirOS},
    };
    QStringList on;
    for (const auto &[nome, w] : controles) {
        if (w->isEnabled())
            on << QLatin1String(nome);
    }
    return on.join(u' ');
}

const QString kVazio = QStringLiteral("novo buscar historico fechar");
const QString kNova = QStringLiteral("abas finalizar salvar cancelar");
const QString kCarregada = QStringLiteral("abas finalizar imprimir salvar excluir cancelar");
const QString kFinalizada = QStringLiteral("abas imprimir cancelar abrirOS");

enum class Plano { Gravar, Fechar };

QString textoLog(const testkit::LojaTeste &loja, const char *nome)
{
    QFile f(loja.arquivo(QLatin1String(nome)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace

class TestEmissaoOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

    std::unique_ptr<TfrmEmissaoOS> abrir()
    {
        auto f = std::make_unique<TfrmEmissaoOS>();
        f->IdUsuarioLogado = 1;
        f->NomeUsuarioLogado = QStringLiteral("ADMIN");
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("the form was not shown");
        return f;
    }

    // "Nova O. S." with MARIA's password, customer JOSE, paid by CREDIARIO.
    void nova(TfrmEmissaoOS &f, const QString &cliente = QStringLiteral("50"))
    {
        testkit::FormDriver driver;
        senhateste::responder(driver, QStringLiteral("222"));
        f.btbtnNovo->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(f.estado(), vendas::EstadoOS::Nova);
        f.cmbedtCliente->setText(cliente);
        f.ConsultarCliente();
        f.cmbbxFormaPagamento->setCurrentText(QStringLiteral("CREDIARIO"));
    }

    void produto(TfrmEmissaoOS &f, const char *codigo, double quant, double valor, int ordem = 0)
    {
        f.edtCodigoProduto->setText(QLatin1String(codigo));
        f.ConsultarProduto();
        f.crrncedtQuantProduto->setValue(m(quant));
        f.crrncedtValorProduto->setValue(m(valor));
        if (ordem)
            f.crrncedtOrdemProduto->setValue(Money::fromWhole(ordem));
        f.cmbbxFuncionarioProduto->setCurrentText(QStringLiteral("CARLOS"));
        f.incluir->click();
    }

    void servico(TfrmEmissaoOS &f, const char *descricao, double quant, double valor, int ordem = 0)
    {
        f.edtDescricaoServico->setText(QLatin1String(descricao));
        f.crrncedtQuantServico->setValue(m(quant));
        f.crrncedtValorServico->setValue(m(valor));
        if (ordem)
            f.crrncedtOrdemServico->setValue(Money::fromWhole(ordem));
        f.cmbbxFuncionarioServico->setCurrentText(QStringLiteral("ANA"));
        f.incluirservico->click();
    }

    // "Salvar O. S."; `escolha` answers the quote question (nullptr: it must not come).
    bool salvar(TfrmEmissaoOS &f, const char *escolha)
    {
        testkit::FormDriver driver;
        if (escolha) {
            const QString botao = QLatin1String(escolha);
            driver.quando<TfrmMensagens>([botao](TfrmMensagens &d) {
                (botao == QLatin1String("orcamento") ? d.btnOrcamento : d.btnVenda)->click();
            });
        }
        const bool gravou = f.GravarOrdemServico(QStringLiteral("Normal"));
        if (!driver.cumprido() || !driver.inesperados().isEmpty())
            qWarning("quote question: expected %d, unexpected %s", int(escolha != nullptr),
                     qPrintable(driver.inesperados().join(u',')));
        return gravou && driver.cumprido() && driver.inesperados().isEmpty();
    }

    // "Finalizar O. S." answered Yes; the plan is generated and stored, or closed.
    bool finalizar(TfrmEmissaoOS &f, Plano plano = Plano::Gravar, QString *numeroNoPlano = nullptr,
                   QString *veiculoNoPlano = nullptr)
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        testkit::FormDriver driver;
        TfrmEmissaoOS *form = &f;
        driver.quando<TfrmControleParcelamento>([=](TfrmControleParcelamento &p) {
            if (numeroNoPlano)
                *numeroNoPlano = form->numero->text();
            if (veiculoNoPlano)
                *veiculoNoPlano = form->cmbedtVeiculo->text();
            if (plano == Plano::Fechar) {
                p.btbtnFechar->click();
                return;
            }
            p.btbtnGeraParcelas->click();
            p.btbtnSalvar->click();
        });
        const bool gravou = f.GravarOrdemServico(QStringLiteral("Finalizar"));
        if (!gravou || !driver.cumprido() || !driver.inesperados().isEmpty())
            qWarning("finish: saved %d, plan shown %d, unexpected %s, boxes %s", int(gravou), int(driver.cumprido()),
                     qPrintable(driver.inesperados().join(u',')), qPrintable(respostas.texts().join(u'|')));
        return gravou && driver.cumprido() && driver.inesperados().isEmpty();
    }

    void carregar(TfrmEmissaoOS &f, int numos)
    {
        f.CarregarOrdemServico(QString::number(numos));
        QVERIFY(f.estado() == vendas::EstadoOS::Carregada || f.estado() == vendas::EstadoOS::Finalizada);
    }

    double estoque(const char *produto) { return fechamentoteste::estoque(db(), QLatin1String(produto)); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        QString erro;
        QVERIFY(Configuracao::gravar(Chave::VendaImprimeCarne, QStringLiteral("N"), &erro));
    }
    void cleanupTestCase() { m_loja.reset(); }
    void init()
    {
        ordemservicoteste::preparar(db());
        for (const char *log : {"INCLUSAO.log", "EXCLUSAO.log"})
            QFile::remove(m_loja->arquivo(QLatin1String(log)));
    }

    void estadosDoFormulario()
    {
        const int aberta = ordemservicoteste::gravarOrdem(db(), "N");
        const int finalizada = ordemservicoteste::gravarOrdem(db(), "S");
        const int orcamento = ordemservicoteste::gravarOrdem(db(), "O");
        auto f = abrir();
        QCOMPARE(ligados(*f), kVazio);
        QCOMPARE(f->edtStatus->text(), QStringLiteral("ORÇAMENTO"));
        QCOMPARE(f->dtedtDataEmissao->date(), QDate::currentDate());

        nova(*f);
        QCOMPARE(ligados(*f), kNova);
        QCOMPARE(f->edtUsuarioCria->text(), QStringLiteral("MARIA"));
        QCOMPARE(f->IdUsuarioCria, 2);
        QVERIFY(!f->tmrHoraEmissao->text().trimmed().isEmpty()); // a new order starts now
        f->btbtnCancelar->click();
        QCOMPARE(ligados(*f), kVazio);
        QVERIFY(f->cmbedtCliente->text().isEmpty());

        carregar(*f, aberta);
        QCOMPARE(ligados(*f), kCarregada);
        QCOMPARE(f->edtStatus->text(), QStringLiteral("ABERTO"));
        QCOMPARE(f->IdUsuarioAltera, 1); // no change password: the logged-in user
        QCOMPARE(f->tmrHoraEmissao->text(), QStringLiteral("14:30:15"));
        QCOMPARE(f->total(), m(165));
        testkit::capturar(*f, QStringLiteral("TfrmEmissaoOS_dados"), {f->cmbedtCliente, f->edtStatus, f->crrncedtTotal});
        f->pgctrlOS->setCurrentIndex(1);
        testkit::capturar(*f, QStringLiteral("TfrmEmissaoOS_itens"), {f->dbgrdDados, f->incluir, f->incluirservico});
        f->btbtnCancelar->click();
        QCOMPARE(ligados(*f), kVazio);

        carregar(*f, orcamento);
        QCOMPARE(f->edtStatus->text(), QStringLiteral("ORÇAMENTO"));
        f->btbtnCancelar->click();

        carregar(*f, finalizada);
        QCOMPARE(ligados(*f), kFinalizada);
        QCOMPARE(f->edtStatus->text(), QStringLiteral("FINALIZADO"));
        f->btbtnAbrirOS->click();
        QCOMPARE(ligados(*f), kCarregada);
        QCOMPARE(f->edtStatus->text(), QStringLiteral("ABERTO"));
        QCOMPARE(fechado(db(), finalizada), QStringLiteral("S")); // "Abrir OS" writes nothing
        f->btbtnCancelar->click();
        nova(*f);
        QVERIFY(f->finalizar->isEnabled());

        // An order number that is not on file loads nothing and says nothing.
        f->btbtnCancelar->click();
        qel::msg::ScriptedAnswers respostas;
        f->CarregarOrdemServico(QStringLiteral("999999"));
        f->CarregarOrdemServico(QStringLiteral("1 OR 1=1"));
        QCOMPARE(ligados(*f), kVazio);
        QCOMPARE(respostas.texts(), QStringList());
    }

    // From F5 or the customer history: the order another form loaded is
    // kept through the preparation at showing.
    void abertaPorOutroFormulario()
    {
        const int numos = ordemservicoteste::gravarOrdem(db(), "N");
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        principal.entrar(1, QStringLiteral("ADMIN"));
        testkit::FormDriver driver;
        QString visto;
        driver.quando<TfrmEmissaoOS>([&](TfrmEmissaoOS &f) {
            QStringList v{ligados(f), f.numero->text(), f.cmbbxVeiculoEmpresa->currentText(),
                          f.cmbbxFuncionarioLoc->currentText(), f.cmbbxFormaPagamento->currentText(),
                          f.cmbbxResponsavel->currentText(), QString::number(f.cmbbxTipoOS->currentIndex())};
            for (int l = 0; l < f.itens().tamanho(); ++l)
                v << QString::number(f.itens().at(l).ordem) + f.itens().at(l).descricao;
            visto = v.join(u'|');
            f.btbtnCancelar->click();
            f.fechar->click();
        });
        QVERIFY(vendas::AbrirOrdemServico(&janela, numos));
        QVERIFY(driver.cumprido());
        QCOMPARE(visto, kCarregada + QStringLiteral("|%1|SAVEIRO|ANA|CREDIARIO|CARLOS|1|1PARAFUSO|2VIDRO|3TROCA DE OLEO")
                                         .arg(numos));
        // The tool button's command opens it empty.
        driver.quando<TfrmEmissaoOS>([&](TfrmEmissaoOS &f) {
            visto = ligados(f);
            f.fechar->click();
        });
        janela.AplicarAcesso(QString(150, 'S'));
        janela.executarComando(QStringLiteral("ferramentas.novaOrdemServico"));
        QVERIFY(driver.cumprido());
        QCOMPARE(visto, kVazio);
        vendas::registrarAberturaOrdemServico({});
    }

    void senhaDeAlteracaoCancelada()
    {
        ordemservicoteste::preparar(db(), "S");
        const int numos = ordemservicoteste::gravarOrdem(db(), "N");
        testkit::FormDriver driver;
        senhateste::responder(driver, QString());
        QString visto;
        driver.quando<TfrmEmissaoOS>([&](TfrmEmissaoOS &f) {
            visto = ligados(f) + u'|' + f.numero->text();
            f.fechar->click();
        });
        vendas::abrirOrdemServicoGravada(nullptr, numos);
        QVERIFY(driver.cumprido());
        QCOMPARE(visto, kVazio + u'|');

        // With MARIA's password: loaded, and her name goes on the lines she adds.
        auto f = abrir();
        senhateste::responder(driver, QStringLiteral("222"));
        carregar(*f, numos);
        QVERIFY(driver.cumprido());
        QCOMPARE(f->IdUsuarioAltera, 2);
        servico(*f, "ALINHAMENTO", 1, 30);
        QCOMPARE(f->itens().at(3).nomeUsuario, QStringLiteral("MARIA"));
        QVERIFY(salvar(*f, nullptr));
        QCOMPARE(scalar(db(), "SELECT ID_USUARIO_ALTERA || '/' || ID_USUARIO FROM ORDESERV WHERE NUMOS = ?", {numos})
                     .toString(),
                 QStringLiteral("2/2"));
    }

    void consultasDeClienteEVeiculo_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("veiculo");
        QTest::addColumn<QString>("mensagens");
        QTest::addColumn<QString>("nome");
        QTest::newRow("inativo pelo código") << "70" << "" << "" << "INATIVO";
        QTest::newRow("veículo do cliente") << "50" << "1" << "" << "JOSE DA SILVA";
        QTest::newRow("veículo de outro cliente")
            << "50" << "2" << "Veículo não encontrado! Tecle <ENTER>." << "JOSE DA SILVA";
        QTest::newRow("código com SQL") << "1 OR 1=1" << "" << "Cliente não encontrado! Tecle <ENTER>." << "";
        QTest::newRow("veículo com SQL")
            << "50" << "1 OR 1=1" << "Veículo não encontrado! Tecle <ENTER>." << "JOSE DA SILVA";
        QTest::newRow("não é número inteiro") << "50,5" << "" << "Cliente não encontrado! Tecle <ENTER>." << "";
    }
    void consultasDeClienteEVeiculo()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, veiculo);
        QFETCH(QString, mensagens);
        QFETCH(QString, nome);
        auto f = abrir();
        nova(*f, QStringLiteral("60"));
        qel::msg::ScriptedAnswers respostas;
        f->edtNomeCliente->clear();
        f->cmbedtCliente->setText(cliente);
        f->ConsultarCliente();
        f->cmbedtVeiculo->setText(veiculo);
        f->ConsultarVeiculo();
        QCOMPARE(respostas.texts().join(u'|'), mensagens);
        QCOMPARE(f->edtNomeCliente->text(), nome);
        if (veiculo == QLatin1String("1"))
            QCOMPARE(f->edtModelo->text() + u'/' + f->edtSerie->text() + u'/' + f->edtKm->text(),
                     QStringLiteral("GOL 1.0/BRANCO/120000"));
    }

    // The searches list only active customers and only the customer's own
    // vehicles; the row chosen fills the code.
    void pesquisasDeClienteEVeiculo()
    {
        auto f = abrir();
        nova(*f, QString());
        QStringList clientes, veiculos;
        auto listar = [](QStringList *codigos, const char *escolher) {
            return [codigos, escolher](TfrmPesquisaRapidaPadrao &p) {
                auto *grade = p.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));
                QAbstractItemModel *modelo = grade->model();
                for (int linha = 0; linha < modelo->rowCount(); ++linha) {
                    *codigos << modelo->index(linha, 0).data().toString();
                    if (codigos->last() == QLatin1String(escolher))
                        grade->setCurrentRow(linha);
                }
                p.Selecionar();
            };
        };
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaRapidaPadrao>(listar(&clientes, "60"));
        f->PesquisarCliente();
        QVERIFY(driver.cumprido());
        QVERIFY2(!clientes.contains(QStringLiteral("70")), qPrintable(clientes.join(u',')));
        QVERIFY(clientes.contains(QStringLiteral("50")));
        QCOMPARE(f->cmbedtCliente->text(), QStringLiteral("60"));
        QCOMPARE(f->edtNomeCliente->text(), QStringLiteral("MARIA SEM LIMITE"));

        driver.quando<TfrmPesquisaRapidaPadrao>(listar(&veiculos, "2"));
        f->PesquisarVeiculo();
        QVERIFY(driver.cumprido());
        QCOMPARE(veiculos, QStringList{"2"});
        QCOMPARE(f->cmbedtVeiculo->text(), QStringLiteral("2"));

        // Without a customer the vehicle search does not open.
        f->cmbedtCliente->clear();
        qel::msg::ScriptedAnswers respostas;
        f->PesquisarVeiculo();
        QCOMPARE(respostas.texts(), QStringList{"Informe o Cliente primeiro! Tecle <ENTER>"});
        QVERIFY(driver.inesperados().isEmpty());
    }

    // Lines as the form adds them and as the save writes them; the audit
    // records of product adds and of every delete.
    void linhasTotaisEAuditoria()
    {
        auto f = abrir();
        nova(*f);
        qel::msg::ScriptedAnswers respostas;
        produto(*f, "1", 2, 10);
        produto(*f, "2", 1, 10);
        produto(*f, "7", 1, 0);        // a product of 0 is not added
        servico(*f, "REVISAO", 1, 0);  // a service of 0 is
        servico(*f, "PINTURA", 3, 6.5, 2);
        f->crrncedtValorAvulso->setValue(m(15));
        f->edtDescricaoAvulso->setText(QStringLiteral("TORNO"));
        f->cmbbxFornecedor->setCurrentText(QStringLiteral("TORNEARIA CENTRAL"));
        f->cmbbxFuncionarioAvulso->setCurrentText(QStringLiteral("CARLOS"));
        f->incluiravulso->click();
        QCOMPARE(f->itens().tamanho(), 5);
        // Without merges the total shown as lines come and go is the computed one.
        QCOMPARE(f->total(), m(64.5));
        f->CalcularTotais();
        QCOMPARE(f->total(), m(64.5));
        int pintura = -1;
        for (int l = 0; l < f->itens().tamanho(); ++l) {
            if (f->itens().at(l).descricao == QLatin1String("PINTURA"))
                pintura = l;
        }
        QCOMPARE(f->itens().at(pintura).ordem, 2);
        respostas.answerYes();
        f->ExcluirItem(pintura);
        QCOMPARE(f->total(), m(45));
        f->CalcularTotais();
        QCOMPARE(f->total(), m(45));

        respostas.answerYes();
        produto(*f, "1", 1, 13);
        QCOMPARE(f->itens().at(0).quant, m(3));
        QCOMPARE(f->itens().at(0).total, m(33));
        QCOMPARE(f->itens().at(0).valor, m(11));
        respostas.answerYes();
        produto(*f, "2", 2, 10.01);
        QCOMPARE(f->itens().at(1).valor, m(10.0067));
        QCOMPARE(f->itens().tamanho(), 4);
        QCOMPARE(respostas.texts().count(QStringLiteral("Produto já lançado na OS, deseja adicionar?")), 2);
        f->desconto->setValue(m(-5)); // a negative discount is ignored
        f->CalcularTotais();
        QCOMPARE(f->total(), m(78.0201));
        QCOMPARE(f->crrncedtTotal->text(), QStringLiteral("78,02"));

        const QString inclusao = textoLog(*m_loja, "INCLUSAO.log");
        QCOMPARE(inclusao.count(QStringLiteral("INCLUSAO DE ITEM")), 4);
        QVERIFY2(inclusao.contains(QStringLiteral("Usuário : ADMIN Reg.:  OS ->   1-PARAFUSO")), qPrintable(inclusao));
        const QString exclusao = textoLog(*m_loja, "EXCLUSAO.log");
        QCOMPARE(exclusao.count(QStringLiteral("EXCLUSAO DE ITEM")), 1);
        QVERIFY2(exclusao.contains(QStringLiteral("  1-PINTURA Obs.: EXCLUSAO DE ITEM")), qPrintable(exclusao));

        QVERIFY(salvar(*f, "venda"));
        const int numos = ordemservicoteste::ultimaOS(db());
        QCOMPARE(scalar(db(), "SELECT TOTAL FROM ITENSERV WHERE NUMOS = ? AND PRODUTO = '2'", {numos}).toDouble(),
                 30.0201);
        QCOMPARE(scalar(db(), "SELECT VALOR FROM ITENSERV WHERE NUMOS = ? AND PRODUTO = '2'", {numos}).toDouble(),
                 10.0067);
        for (const auto &[coluna, valor] : {std::pair{"TOTAL", 78.0201}, std::pair{"TOTAL_PRODUTO", 63.0201},
                                             std::pair{"SERVICO", 0.0}, std::pair{"TERCEIRO", 15.0}}) {
            QCOMPARE(scalar(db(), QStringLiteral("SELECT %1 FROM ORDESERV WHERE NUMOS = ?").arg(QLatin1String(coluna)),
                            {numos})
                         .toDouble(),
                     valor);
        }
        QCOMPARE(linhas(db(), numos), QStringLiteral("1:PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS:N | "
                                                     "2:VIDRO TEMPERADO INCOLOR 8MM:N | 3:REVISAO:N | 4:TORNO:N"));

        // Once stored, the records carry the order's number.
        carregar(*f, numos);
        respostas.clear();
        respostas.answerYes();
        f->ExcluirItem(0);
        QVERIFY(textoLog(*m_loja, "EXCLUSAO.log").contains(QStringLiteral(" OS -> %1  1-PARAFUSO").arg(numos)));
    }

    // The grid edits description, unit value and quantity only; Delete asks
    // (Ctrl+Delete does nothing); an unwritable audit log is said once and
    // the lines still go in; an old order's empty creator stays empty.
    void gradeLogIndisponivelECriadorVazio()
    {
        const int numos = ordemservicoteste::gravarOrdem(db(), "N");
        run(db(), "UPDATE ORDESERV SET ID_USUARIO = NULL WHERE NUMOS = ?", {numos});
        auto f = abrir();
        carregar(*f, numos);
        QAbstractItemModel *modelo = f->dbgrdDados->model();
        QStringList editaveis;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (modelo->flags(modelo->index(0, c)) & Qt::ItemIsEditable)
                editaveis << modelo->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(editaveis, (QStringList{"Descrição", "Val. Unit.", "Quant."}));
        QVERIFY(modelo->setData(modelo->index(0, 6), QStringLiteral("4"), Qt::EditRole));
        QCOMPARE(f->itens().at(0).quant, m(4));

        qel::msg::ScriptedAnswers respostas;
        f->pgctrlOS->setCurrentIndex(1);
        f->dbgrdDados->setCurrentIndex(modelo->index(1, 0));
        QTest::keyClick(f->dbgrdDados, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(respostas.texts(), QStringList());
        respostas.answerYes();
        QTest::keyClick(f->dbgrdDados, Qt::Key_Delete);
        QCOMPARE(respostas.texts(), QStringList{"Tem certeza que deseja EXCLUIR o item selecionado?"});
        QCOMPARE(f->itens().tamanho(), 2);

        // INCLUSAO.log cannot be written: a folder of that name is in the way.
        QVERIFY(QDir(m_loja->pasta()).mkdir(QStringLiteral("INCLUSAO.log")));
        respostas.clear();
        produto(*f, "8", 1, 8);
        produto(*f, "9", 1, 9);
        QDir(m_loja->pasta()).rmdir(QStringLiteral("INCLUSAO.log"));
        QCOMPARE(f->itens().tamanho(), 4);
        QCOMPARE(respostas.texts().size(), 1);
        QVERIFY2(respostas.texts().constFirst().contains(QStringLiteral("INCLUSAO")), qPrintable(respostas.texts().join(u'|')));

        QVERIFY(salvar(*f, nullptr));
        QVERIFY(scalar(db(), "SELECT ID_USUARIO FROM ORDESERV WHERE NUMOS = ?", {numos}).isNull());
        QCOMPARE(scalar(db(), "SELECT QUANT FROM ITENSERV WHERE NUMOS = ? AND ORDEM = 1", {numos}).toDouble(), 4.0);
    }

    // The life of an order as one table: what each path leaves stored.
    void cicloDeVida_data()
    {
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("fechado");  // empty: the order is gone
        QTest::addColumn<QString>("linhas");   // ORCAMENTO of the lines
        QTest::addColumn<QString>("dinheiro"); // titles:forms / cash credits
        QTest::addColumn<double>("estoque");   // of product 1 (100 before)
        QTest::newRow("orçamento") << "orcamento" << "O" << "S" << "0: / 0" << 100.0;
        QTest::newRow("orçamento depois venda") << "orcamento venda" << "N" << "N" << "0: / 0" << 98.0;
        QTest::newRow("orçamento de novo") << "orcamento orcamento" << "O" << "S" << "0: / 0" << 100.0;
        QTest::newRow("aberta salva duas vezes") << "venda salvar" << "N" << "N" << "0: / 0" << 98.0;
        QTest::newRow("orçamento finalizado") << "orcamento finalizar" << "S" << "N" << "3:2 / 1" << 98.0;
        QTest::newRow("aberta finalizada") << "venda finalizar" << "S" << "N" << "3:2 / 1" << 98.0;
        QTest::newRow("reaberta e salva") << "finalizar abrir salvar" << "N" << "N" << "3:2 / 1" << 98.0;
        QTest::newRow("finalizada de novo") << "finalizar abrir cartao finalizar" << "S" << "N" << "1:3 / 0" << 98.0;
        QTest::newRow("orçamento excluído") << "orcamento excluir" << "" << "" << "0: / 0" << 100.0;
        QTest::newRow("aberta excluída") << "venda excluir" << "" << "" << "0: / 0" << 100.0;
        QTest::newRow("finalizada não se exclui") << "finalizar excluir" << "S" << "N" << "3:2 / 1" << 98.0;
        QTest::newRow("reaberta e excluída") << "finalizar abrir excluir" << "" << "" << "3:2 / 1" << 100.0;
    }
    void cicloDeVida()
    {
        QFETCH(QString, passos);
        QFETCH(QString, fechado);
        QFETCH(QString, linhas);
        QFETCH(QString, dinheiro);
        QFETCH(double, estoque);
        auto f = abrir();
        nova(*f);
        produto(*f, "1", 2, 10);
        servico(*f, "MAO DE OBRA", 1, 20);
        int numos = 0;
        qel::msg::ScriptedAnswers respostas;
        for (const QString &passo : passos.split(u' ')) {
            if (numos && f->estado() == vendas::EstadoOS::Vazio)
                carregar(*f, numos);
            if (passo == QLatin1String("orcamento") || passo == QLatin1String("venda"))
                QVERIFY(salvar(*f, f->edtStatus->text() == QStringLiteral("ORÇAMENTO") ? qPrintable(passo) : nullptr));
            else if (passo == QLatin1String("salvar"))
                QVERIFY(salvar(*f, nullptr)); // an open order: no question
            else if (passo == QLatin1String("finalizar"))
                QVERIFY(finalizar(*f));
            else if (passo == QLatin1String("abrir"))
                f->btbtnAbrirOS->click();
            else if (passo == QLatin1String("cartao"))
                f->cmbbxFormaPagamento->setCurrentText(QStringLiteral("CARTAO"));
            else if (passo == QLatin1String("excluir")) {
                respostas.answerYes();
                f->Excluir(); // the button is off for a finished order; the form refuses it too
            }
            if (!numos)
                numos = ordemservicoteste::ultimaOS(db());
        }
        QCOMPARE(ordemservicoteste::fechado(db(), numos), fechado);
        QString marcas = scalar(db(), "SELECT LIST(DISTINCT ORCAMENTO) FROM ITENSERV WHERE NUMOS = ?", {numos}).toString();
        QCOMPARE(marcas, linhas);
        QCOMPARE(ordemservicoteste::dinheiro(db(), numos), dinheiro);
        QCOMPARE(this->estoque("1"), estoque);
        if (passos.endsWith(QLatin1String("finalizar excluir")))
            QVERIFY(respostas.texts().contains(QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>.")));
        if (fechado == QLatin1String("N"))
            QVERIFY(scalar(db(), "SELECT DATAENTREGA FROM ORDESERV WHERE NUMOS = ?", {numos}).isNull());
    }

    void finalizacao()
    {
        auto f = abrir();
        nova(*f);
        f->cmbedtVeiculo->clear();
        f->edtDescricao->setText(QStringLiteral("BETONEIRA"));
        f->edtSerie->setText(QStringLiteral("SN-77"));
        produto(*f, "2", 1, 40);
        QString numeroNoPlano, veiculoNoPlano;
        QVERIFY(finalizar(*f, Plano::Gravar, &numeroNoPlano, &veiculoNoPlano));
        const int numos = ordemservicoteste::ultimaOS(db());
        // The new number and the new vehicle's key are shown once committed.
        QCOMPARE(numeroNoPlano, QString::number(numos));
        const int veiculo = scalar(db(), "SELECT ID_VEICULO FROM ORDESERV WHERE NUMOS = ?", {numos}).toInt();
        QCOMPARE(veiculoNoPlano, QString::number(veiculo));
        QCOMPARE(scalar(db(), "SELECT CLIENTE || '/' || DESCRICAO || '/' || COR FROM VEICULO WHERE CHAVE = ?", {veiculo})
                     .toString(),
                 QStringLiteral("50/BETONEIRA/SN-77"));
        QCOMPARE(scalar(db(), "SELECT DATAENTREGA FROM ORDESERV WHERE NUMOS = ?", {numos}).toDate(),
                 QDate::currentDate()); // empty delivery date: today
        QCOMPARE(f->estado(), vendas::EstadoOS::Vazio);
        QCOMPARE(dinheiro(db(), numos), QStringLiteral("3:2 / 1"));
        QCOMPARE(scalar(db(), "SELECT LIST(DISTINCT CODIGO_CLI || '/' || DESCRICAO) FROM CONTA_RECEBER WHERE "
                              "NUM_OS = ?",
                        {numos})
                     .toString(),
                 QStringLiteral("50/JOSE DA SILVA"));

        // A payment text matching no form: PAGAMENTO stays, no plan, no titles.
        carregar(*f, numos);
        f->btbtnAbrirOS->click();
        f->cmbbxFormaPagamento->setCurrentText(QStringLiteral("VALE DA CASA"));
        {
            qel::msg::ScriptedAnswers respostas;
            respostas.answerYes();
            testkit::FormDriver driver;
            QVERIFY(f->GravarOrdemServico(QStringLiteral("Finalizar")));
            QVERIFY(driver.inesperados().isEmpty());
        }
        QCOMPARE(scalar(db(), "SELECT PAGAMENTO FROM ORDESERV WHERE NUMOS = ?", {numos}).toInt(),
                 fechamentoteste::kCrediario);
        QCOMPARE(dinheiro(db(), numos), QStringLiteral("0: / 0"));

        // A received title: finishing again is refused and nothing changes.
        carregar(*f, numos);
        f->btbtnAbrirOS->click();
        QVERIFY(finalizar(*f));
        run(db(), "UPDATE CONTA_RECEBER SET STATUS = 'P' WHERE NUM_OS = ? AND DIAS = 30", {numos});
        carregar(*f, numos);
        f->btbtnAbrirOS->click();
        f->edtDescricao->setText(QStringLiteral("OUTRA"));
        {
            qel::msg::ScriptedAnswers respostas;
            respostas.answerYes();
            testkit::FormDriver driver;
            QVERIFY(!f->GravarOrdemServico(QStringLiteral("Finalizar")));
            QCOMPARE(respostas.texts().last(), QStringLiteral("Esta ordem de serviço possui parcelas recebidas! Tecle <ENTER>."));
            QVERIFY(driver.inesperados().isEmpty());
        }
        QCOMPARE(dinheiro(db(), numos), QStringLiteral("3:2 / 1"));
        QCOMPARE(scalar(db(), "SELECT DESCRICAO FROM VEICULO WHERE CHAVE = ?", {veiculo}).toString(),
                 QStringLiteral("BETONEIRA"));
        QCOMPARE(f->edtDescricao->text(), QStringLiteral("OUTRA"));
        QCOMPARE(f->estado(), vendas::EstadoOS::Carregada);

        // Closing the plan without storing leaves the finished order without titles.
        f->btbtnCancelar->click();
        nova(*f);
        produto(*f, "2", 1, 40);
        QVERIFY(finalizar(*f, Plano::Fechar));
        QCOMPARE(fechado(db(), ordemservicoteste::ultimaOS(db())), QStringLiteral("S"));
        QCOMPARE(dinheiro(db(), ordemservicoteste::ultimaOS(db())), QStringLiteral("0: / 0"));
    }

    void semDadosDeVeiculoNaoHaVeiculo()
    {
        const int antes = scalar(db(), "SELECT COUNT(*) FROM VEICULO").toInt();
        auto f = abrir();
        nova(*f);
        servico(*f, "DIAGNOSTICO", 1, 50);
        QVERIFY(salvar(*f, "orcamento"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM VEICULO").toInt(), antes);
        QVERIFY(scalar(db(), "SELECT ID_VEICULO FROM ORDESERV WHERE NUMOS = ?", {ordemservicoteste::ultimaOS(db())})
                    .isNull());
    }

    // A line refused in the middle of a re-save: nothing of it is stored and
    // the form still holds what was typed.
    void falhaNoMeioDaGravacao()
    {
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER ITENSERV_TESTE_FALHA FOR ITENSERV ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
                  "IF (NEW.DESCPRODUTO = 'FALHA') THEN EXCEPTION TESTE_FALHA; END",
                  "CREATE EXCEPTION TESTE_FALHA 'linha recusada pelo teste'");
        const int numos = ordemservicoteste::gravarOrdem(db(), "N");
        const QString antes = linhas(db(), numos);
        const double estoque1 = estoque("1"), estoque7 = estoque("7");
        auto f = abrir();
        carregar(*f, numos);
        f->edtModelo->setText(QStringLiteral("GOL 1.6"));
        servico(*f, "FALHA", 1, 10, 2);
        produto(*f, "7", 3, 7);
        QStringList digitadas;
        for (const vendas::LinhaOS &l : f->itens().linhas())
            digitadas << QString::number(l.ordem) + l.descricao;
        {
            qel::msg::ScriptedAnswers respostas;
            QVERIFY(!salvar(*f, nullptr));
            QVERIFY2(respostas.texts().join(u' ').contains(QStringLiteral("linha recusada pelo teste")),
                     qPrintable(respostas.texts().join(u'|')));
        }
        QCOMPARE(linhas(db(), numos), antes);
        QCOMPARE(estoque("1"), estoque1);
        QCOMPARE(estoque("7"), estoque7);
        QCOMPARE(scalar(db(), "SELECT MODELO FROM VEICULO WHERE CHAVE = 1").toString(), QStringLiteral("GOL 1.0"));
        QCOMPARE(scalar(db(), "SELECT TOTAL FROM ORDESERV WHERE NUMOS = ?", {numos}).toDouble(), 165.0);
        QCOMPARE(digitadas.join(u' '), QStringLiteral("1PARAFUSO 3VIDRO 4TROCA DE OLEO 2FALHA 5CHAVE DE FENDA"));
        QCOMPARE(f->edtModelo->text(), QStringLiteral("GOL 1.6"));
        QCOMPARE(f->estado(), vendas::EstadoOS::Carregada);

        // The line put right, the same form saves everything once.
        for (int l = 0; l < f->itens().tamanho(); ++l) {
            if (f->itens().at(l).descricao == QLatin1String("FALHA")) {
                qel::msg::ScriptedAnswers respostas;
                respostas.answerYes();
                f->ExcluirItem(l);
                break;
            }
        }
        QVERIFY(salvar(*f, nullptr));
        QCOMPARE(estoque("7"), estoque7 - 3);
        QCOMPARE(scalar(db(), "SELECT MODELO FROM VEICULO WHERE CHAVE = 1").toString(), QStringLiteral("GOL 1.6"));
        recusa.remover();
    }

    // Added with the focus still in the group's last edit, as Enter and the
    // function keys do; what the form empties then is blank, and counts so.
    void camposEmBrancoNaoRepetemOAnterior()
    {
        auto f = abrir();
        nova(*f);
        qel::msg::ScriptedAnswers respostas;
        auto digitar = [](qel::CurrencyEdit *e, const char *texto) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QLatin1String(texto));
        };
        f->edtDescricaoServico->setText(QStringLiteral("SERVICO A"));
        f->cmbbxFuncionarioServico->setCurrentText(QStringLiteral("ANA"));
        digitar(f->crrncedtValorServico, "40");
        digitar(f->crrncedtQuantServico, "2");
        digitar(f->crrncedtOrdemServico, "1");
        f->incluirservico->click();
        QCOMPARE(f->itens().tamanho(), 1);
        QCOMPARE(f->crrncedtQuantServico->value(), Money());
        // "Valor Unitário" and "Quant." left blank: quantity 0 adds nothing.
        f->edtDescricaoServico->setText(QStringLiteral("SERVICO B"));
        f->incluirservico->click();
        QCOMPARE(f->itens().tamanho(), 1);
        QCOMPARE(f->focusWidget(), f->crrncedtValorServico); // the first blank of the group
        // Given a quantity only, the blank unit value is 0, not the 40 before.
        digitar(f->crrncedtQuantServico, "1");
        f->incluirservico->click();
        QCOMPARE(f->itens().tamanho(), 2);

        f->edtCodigoProduto->setText(QStringLiteral("1"));
        f->ConsultarProduto();
        f->crrncedtValorProduto->setValue(m(10));
        f->cmbbxFuncionarioProduto->setCurrentText(QStringLiteral("CARLOS"));
        digitar(f->crrncedtQuantProduto, "2");
        f->incluir->click();
        QCOMPARE(f->itens().tamanho(), 3);
        f->edtCodigoProduto->setText(QStringLiteral("2"));
        f->ConsultarProduto();
        f->crrncedtValorProduto->setValue(m(10));
        f->incluir->click(); // "Quant." blank
        QCOMPARE(f->itens().tamanho(), 3);
        QCOMPARE(f->focusWidget(), f->crrncedtQuantProduto);

        f->edtDescricaoAvulso->setText(QStringLiteral("TORNO"));
        f->cmbbxFornecedor->setCurrentText(QStringLiteral("TORNEARIA CENTRAL"));
        f->cmbbxFuncionarioAvulso->setCurrentText(QStringLiteral("CARLOS"));
        digitar(f->crrncedtValorAvulso, "15");
        digitar(f->crrncedtOrdemAvulso, "1");
        f->incluiravulso->click();
        f->edtDescricaoAvulso->setText(QStringLiteral("SOLDA"));
        f->incluiravulso->click(); // "Valor Total" and "Ordem" blank: 0, at the end
        QCOMPARE(f->itens().tamanho(), 5);
        QCOMPARE(respostas.texts(), QStringList());

        QVERIFY(salvar(*f, "venda"));
        const int numos = ordemservicoteste::ultimaOS(db());
        fb::Transaction leitura(db());
        fb::Statement linhas(leitura, QStringLiteral("SELECT ORDEM, DESCPRODUTO, QUANT, VALOR FROM ITENSERV "
                                                     "WHERE NUMOS = ? ORDER BY ORDEM"));
        linhas.setParam(0, numos);
        fb::ResultSet r = linhas.open(leitura);
        QStringList gravadas;
        while (r.next())
            gravadas << QStringLiteral("%1 %2 %3x%4")
                            .arg(r.value(0).toInt())
                            .arg(r.value(1).toString())
                            .arg(r.value(2).toDouble())
                            .arg(r.value(3).toDouble());
        leitura.commit();
        const QString produto1 = scalar(db(), "SELECT DESCRICAO_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = '1'").toString();
        QCOMPARE(gravadas, (QStringList{QStringLiteral("1 TORNO 1x15"), QStringLiteral("2 SERVICO A 2x40"),
                                        QStringLiteral("3 SERVICO B 1x0"), QStringLiteral("4 %1 2x10").arg(produto1),
                                        QStringLiteral("5 SOLDA 0x0")}));
    }

    // One Enter takes the name the list completes and moves on: what is
    // typed next goes to the next control, not behind the name.
    void enterNaListaQueCompletaSegue()
    {
        auto f = abrir();
        nova(*f);
        f->activateWindow(); // the lists complete only in the active window
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->pgctrlOS->setCurrentWidget(f->tbshtDados);
        f->cmbbxResponsavel->setFocus();
        f->cmbbxResponsavel->setEditText(QString());
        QTest::keyClicks(f->cmbbxResponsavel, QStringLiteral("CA"));
        QTest::keyClick(f->cmbbxResponsavel, Qt::Key_Return);
        QCOMPARE(f->cmbbxResponsavel->currentText(), QStringLiteral("CARLOS"));
        QCOMPARE(f->focusWidget(), f->mmObservacao);
        QTest::keyClicks(f->mmObservacao, QStringLiteral("BARULHO NA SUSPENSAO"));

        f->pgctrlOS->setCurrentWidget(f->tbshtProdutos);
        f->cmbbxFuncionarioProduto->setFocus();
        f->cmbbxFuncionarioProduto->setEditText(QString());
        QTest::keyClicks(f->cmbbxFuncionarioProduto, QStringLiteral("AN"));
        QTest::keyClick(f->cmbbxFuncionarioProduto, Qt::Key_Return);
        QCOMPARE(f->cmbbxFuncionarioProduto->currentText(), QStringLiteral("ANA"));
        QVERIFY(f->focusWidget() != f->cmbbxFuncionarioProduto);

        qel::msg::ScriptedAnswers respostas;
        servico(*f, "REVISAO", 1, 10);
        QVERIFY(salvar(*f, "venda"));
        QCOMPARE(respostas.texts(), QStringList());
        const int numos = ordemservicoteste::ultimaOS(db());
        QCOMPARE(scalar(db(), "SELECT RESPONSAVEL FROM ORDESERV WHERE NUMOS = ?", {numos}).toString(),
                 QStringLiteral("CARLOS"));
        QCOMPARE(scalar(db(), "SELECT CAST(OBSERVACAO AS VARCHAR(100)) FROM ORDESERV WHERE NUMOS = ?", {numos})
                     .toString(),
                 QStringLiteral("BARULHO NA SUSPENSAO"));
    }

    // A line, or the order's total with it, beyond what the program keeps is
    // refused with the message and never added.
    void valoresForaDoLimite_data()
    {
        QTest::addColumn<QList<double>>("valores"); // one service of quantity 1 each
        QTest::addColumn<int>("linhas");
        QTest::newRow("line beyond") << QList<double>{1000000000000.0} << 0;
        QTest::newRow("order total beyond") << QList<double>{500000000000.0, 500000000000.0} << 1;
        QTest::newRow("large order within") << QList<double>{7450000000.0, 1.0} << 2;
    }

    void valoresForaDoLimite()
    {
        QFETCH(QList<double>, valores);
        QFETCH(int, linhas);
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        nova(*f);
        for (const double valor : valores)
            servico(*f, "SERVICO", 1, valor);
        QCOMPARE(f->itens().tamanho(), linhas);
        QCOMPARE(respostas.texts(), linhas == valores.size() ? QStringList{}
                                                             : QStringList{"Valor muito grande! Informe corretamente."});
    }

    // A figure typed in a grid cell that would take the line or the order
    // beyond what the program keeps is refused, the line as it was.
    void valoresForaDoLimiteNaGrade_data()
    {
        QTest::addColumn<int>("coluna"); // 5: "Val. Unit.", 6: "Quant."
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("unit value, line beyond") << 5 << QString("1000000000000") << false;
        QTest::newRow("quantity, order total beyond") << 6 << QString("500000000000") << false;
        QTest::newRow("quantity the program cannot keep") << 6 << QString("99999999999999999") << false;
        QTest::newRow("large quantity within") << 6 << QString("300000000000") << true;
    }

    void valoresForaDoLimiteNaGrade()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        auto f = abrir();
        nova(*f);
        servico(*f, "SERVICO A", 1, 1);
        servico(*f, "SERVICO B", 1, 500000000000.0);
        qel::msg::ScriptedAnswers respostas;
        QAbstractItemModel *modelo = f->dbgrdDados->model();
        QCOMPARE(modelo->headerData(coluna, Qt::Horizontal).toString(), coluna == 5 ? "Val. Unit." : "Quant.");
        QCOMPARE(modelo->setData(modelo->index(0, coluna), digitado), aceito);
        if (aceito) {
            QCOMPARE(f->itens().at(0).quant, m(300000000000.0));
            QCOMPARE(respostas.texts(), QStringList());
            return;
        }
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QCOMPARE(f->itens().at(0).quant, m(1));
        QCOMPARE(f->itens().at(0).valor, m(1));
        QVERIFY(salvar(*f, "venda"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITENSERV WHERE NUMOS = ? AND QUANT = 1 AND VALOR = 1",
                        {ordemservicoteste::ultimaOS(db())})
                     .toInt(),
                 1);
    }

    void entradaInvalida()
    {
        auto f = abrir();
        nova(*f);
        // Letters in amounts are refused by the edit.
        f->crrncedtQuantProduto->clear();
        QTest::keyClicks(f->crrncedtQuantProduto, QStringLiteral("abc"));
        QVERIFY(!f->crrncedtQuantProduto->text().contains(u'a'));
        // The edits stop at their columns.
        f->cmbbxResponsavel->setEditText(QString(60, u'R'));
        QTest::keyClicks(f->cmbbxResponsavel->lineEdit(), QStringLiteral("XYZ"));
        f->edtLocomocao->setText(QString(200, u'L'));
        QCOMPARE(f->edtLocomocao->text().size(), 150);
        f->tmrHoraEmissao->clear(); // an empty time: midnight
        servico(*f, "A", 1, 1);
        f->crrncedtOrdemServico->setValue(Money());
        servico(*f, "B", 1, 1); // "Ordem" 0: at the end
        qel::msg::ScriptedAnswers respostas;
        // A vehicle key that is not a number: not found, nothing written.
        f->cmbedtVeiculo->setText(QStringLiteral("X1"));
        const int antes = ordemservicoteste::ultimaOS(db());
        QVERIFY(!salvar(*f, "venda"));
        QCOMPARE(respostas.texts(), QStringList{"Veículo não encontrado! Tecle <ENTER>."});
        QCOMPARE(ordemservicoteste::ultimaOS(db()), antes);
        f->cmbedtVeiculo->clear();
        QVERIFY(salvar(*f, "venda"));
        const int numos = ordemservicoteste::ultimaOS(db());
        QCOMPARE(scalar(db(), "SELECT CHAR_LENGTH(RESPONSAVEL) || '/' || CHAR_LENGTH(LOCOMOCAO) FROM ORDESERV WHERE "
                              "NUMOS = ?",
                        {numos})
                     .toString(),
                 QStringLiteral("40/150"));
        QCOMPARE(scalar(db(), "SELECT DATAEMISSAO FROM ORDESERV WHERE NUMOS = ?", {numos}).toDateTime(),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(linhas(db(), numos), QStringLiteral("1:A:N | 2:B:N"));

        // Missing customer or payment form: nothing is written.
        carregar(*f, numos);
        f->cmbbxFormaPagamento->setEditText(QString());
        respostas.clear();
        QVERIFY(!salvar(*f, nullptr));
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
    }
};

QTEST_MAIN(TestEmissaoOS)
#include "tst_emissao_os.moc"
