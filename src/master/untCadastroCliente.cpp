#include "master/untCadastroCliente.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/cadastro/Estados.h"
#include "master/ClienteRules.h"
#include "master/MascarasCadastro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <initializer_list>

using cadastro::Escrita;
using cadastro::TipoCampo;

namespace {

constexpr int kTamanhoObservacao = 2048;

// Watches one control's events; `acao` answers whether it took the event.
class Observador : public QObject {
public:
    Observador(QWidget *controle, std::function<bool(QEvent *)> acao)
        : QObject(controle)
        , m_acao(std::move(acao))
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_acao(event) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent *)> m_acao;
};

// One of the keys, pressed without Ctrl, Alt or Shift.
bool tecla(const QEvent *event, std::initializer_list<int> teclas)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<const QKeyEvent *>(event);
    return std::find(teclas.begin(), teclas.end(), k->key()) != teclas.end()
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QStringList meses()
{
    return {QString(),
            QStringLiteral("JANEIRO"),
            QStringLiteral("FEVEREIRO"),
            QStringLiteral("MARÇO"),
            QStringLiteral("ABRIL"),
            QStringLiteral("MAIO"),
            QStringLiteral("JUNHO"),
            QStringLiteral("JULHO"),
            QStringLiteral("AGOSTO"),
            QStringLiteral("SETEMBRO"),
            QStringLiteral("OUTUBRO"),
            QStringLiteral("NOVEMBRO"),
            QStringLiteral("DEZEMBRO")};
}

void somenteLeitura(QWidget *campo)
{
    if (auto *edit = qobject_cast<QLineEdit *>(campo))
        edit->setReadOnly(true);
    campo->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

TfrmCadastroCliente::TfrmCadastroCliente(QWidget *parent)
    : CadastroBase({search::Entidade::Cliente, QStringLiteral("Cadastro de Clientes")}, parent)
    , m_servicos(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmCadastroCliente"));
    Dados->ligarTratadores(*m_servicos);
    m_servicos->setUpdateTable(QStringLiteral("CLIENTE_SERVICO"));

    edtNome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("NOME_CLI"), QStringLiteral("Nome"), 3);
    edtNomeFantasia = maiusculas(QStringLiteral("edtNomeFantasia"), QStringLiteral("NOME_FAN"),
                                 QStringLiteral("Nome Fantasia/Apelido"), 2);
    novaLinha();

    tbshtInformacoesGerais = iniciarPagina(QStringLiteral("Informações Gerais"), QStringLiteral("tbshtInformacoesGerais"));
    construirGerais();
    tbshtInformacoesComplementares = iniciarPagina(QStringLiteral("Informações Complementares"),
                                                   QStringLiteral("tbshtInformacoesComplementares"));
    construirComplementares();
    tbshtEnderecoCobranca = iniciarPagina(QStringLiteral("Endereço Cobrança"), QStringLiteral("tbshtEnderecoCobranca"));
    construirEndereco(true);
    tbshtEnderecoEntrega = iniciarPagina(QStringLiteral("Endereço Entrega"), QStringLiteral("tbshtEnderecoEntrega"));
    construirEndereco(false);
    tbshtExecucaoServicos = iniciarPagina(QStringLiteral("Execução de Serviços"), QStringLiteral("tbshtExecucaoServicos"));
    construirServicos();
    tbshtObservacoes = iniciarPagina(QStringLiteral("Observações"), QStringLiteral("tbshtObservacoes"));
    construirObservacoes();
    terminarPagina();

    btbtnVeiculo = botaoExtra(QStringLiteral("btbtnVeiculo"), QStringLiteral("Equip./Veículos"),
                              QStringLiteral("view-list-details"));
    btbtnHistorico = botaoExtra(QStringLiteral("btbtnHistorico"), QStringLiteral("F5-Histórico"),
                                QStringLiteral("view-history"));
    connect(btbtnVeiculo, &QPushButton::clicked, this,
            qel::guarded([this] { search::AbrirInclusaoVeiculo(this, mskedtCodigo->text().trimmed()); }));
    connect(btbtnHistorico, &QPushButton::clicked, this,
            qel::guarded([this] { search::AbrirHistoricoCliente(this, mskedtCodigo->text().trimmed()); }));

    // Enter at the end of a page goes on to the next address page.
    auto enterVaiPara = [this](QWidget *campo, QWidget *pagina, QWidget *primeiro) {
        m_observadores.append(new Observador(campo, [this, pagina, primeiro](QEvent *e) {
            if (!tecla(e, {Qt::Key_Return, Qt::Key_Enter}))
                return false;
            paginas()->setCurrentWidget(pagina);
            primeiro->setFocus();
            return true;
        }));
    };
    enterVaiPara(edtSite, tbshtEnderecoCobranca, chckbxCobranca);
    enterVaiPara(edtCidadeCobranca, tbshtEnderecoEntrega, chckbxEntrega);

    aoSair(mskedtCnpjCpf, &TfrmCadastroCliente::verificarDocumento);
    aoSair(mskedtInscricao, &TfrmCadastroCliente::verificarInscricao);
    for (QWidget *telefone : {static_cast<QWidget *>(mskedtTelefone), static_cast<QWidget *>(mskedtFax),
                              static_cast<QWidget *>(mskedtCelular)})
        aoSair(telefone, &TfrmCadastroCliente::verificarTelefone);

    obrigatorio(edtNome);
}

TfrmCadastroCliente::~TfrmCadastroCliente()
{
    // No check may run while the controls are being taken down.
    for (const QPointer<QObject> &o : std::as_const(m_observadores))
        delete o.data();
    // The list and its model go before the dataset they show.
    delete dbgrdServico;
    delete m_modeloServicos;
    m_servicos->close();
}

// ---------------------------------------------------------------- the pages

void TfrmCadastroCliente::construirGerais()
{
    const QString telefone = QLatin1String(cadastros::kMascaraTelefone);
    const QString celular = QLatin1String(cadastros::kMascaraCelular);

    mskedtCnpjCpf = maiusculas(QStringLiteral("mskedtCnpjCpf"), QStringLiteral("CGCCPF_CLI"), QStringLiteral("Cnpj/Cpf"));
    mskedtInscricao = maiusculas(QStringLiteral("mskedtInscricao"), QStringLiteral("INSCRI_CLI"),
                                 QStringLiteral("Insc. Est./Identidade"));
    dtedtDataEmissao = data(QStringLiteral("dtedtDataEmissao"), QStringLiteral("DATA_EMISSAO_CLI"),
                            QStringLiteral("Data Emissão"));
    dtedtDataCadastro = data(QStringLiteral("dtedtDataCadastro"), QStringLiteral("DTCADA_CLI"),
                             QStringLiteral("Data Cadastro"));
    dtedtDataUltimaCompra = data(QStringLiteral("dtedtDataUltimaCompra"), QStringLiteral("ULTCOMP_CLI"),
                                 QStringLiteral("Ultima Compra"), Escrita::SomenteExibe);
    somenteLeitura(dtedtDataCadastro);
    somenteLeitura(dtedtDataUltimaCompra);
    novaLinha();
    edtEndereco = maiusculas(QStringLiteral("edtEndereco"), QStringLiteral("ENDERE_CLI"), QStringLiteral("Endereço"), 3);
    edtBairro = maiusculas(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO_CLI"), QStringLiteral("Bairro"), 2);
    novaLinha();
    edtCidade = maiusculas(QStringLiteral("edtCidade"), QStringLiteral("CIDADE_CLI"), QStringLiteral("Cidade"), 3);
    cmbbxEstado = estado(QStringLiteral("cmbbxEstado"), QStringLiteral("ESTADO_CLI"));
    mskedtCep = mascara(QStringLiteral("mskedtCep"), QStringLiteral("CEP_CLI"), QStringLiteral("CEP"),
                        QLatin1String(cadastros::kMascaraCep), TipoCampo::MascaraDigitos);
    novaLinha();
    mskedtTelefone = mascara(QStringLiteral("mskedtTelefone"), QStringLiteral("TELEFO_CLI"),
                             QStringLiteral("Telefone 1"), telefone);
    mskedtFax = mascara(QStringLiteral("mskedtFax"), QStringLiteral("FAX_CLI"), QStringLiteral("Telefone 2"), celular);
    mskedtCelular = mascara(QStringLiteral("mskedtCelular"), QStringLiteral("CELULAR_CLI"), QStringLiteral("Celular"),
                            celular);
    mskedtContato = maiusculas(QStringLiteral("mskedtContato"), QStringLiteral("CONTATO_CLI"),
                               QStringLiteral("Contato"), 2);
    novaLinha();
    iniciarGrupo(QStringLiteral("Crédito"), 2, QStringLiteral("grpbxCredito"));
    crrncedtLimite = valor(QStringLiteral("crrncedtLimite"), QStringLiteral("LIMITE_CLI"), QStringLiteral("Limite"));
    crrncedtSaldoDevedor = layoutAtual().currency(QStringLiteral("crrncedtSaldoDevedor"), QStringLiteral(",0.00"));
    somenteLeitura(crrncedtSaldoDevedor);
    colocar(crrncedtSaldoDevedor, QStringLiteral("Saldo Devedor"));
    terminarGrupo();
    iniciarGrupo(QStringLiteral("Selecione o Vendedor"), 3, QStringLiteral("grpbxVendedor"));
    vendedor = pesquisa(search::Entidade::Funcionario, QStringLiteral("cmbedtCodigoVendedor"),
                        QStringLiteral("ID_FUNCIONARIO"), QString(), QStringLiteral("edtNomeVendedor"),
                        QStringLiteral("Nome do Vendedor"), 2, search::Perfil::Vendedor);
    cmbedtCodigoVendedor = vendedor->codigo;
    edtNomeVendedor = vendedor->descricao;
    vendedor->consulta.naoEncontrado = QString::fromUtf8(cliente::kMsgVendedorNaoEncontrado);
    vendedor->consultarAoMudar = true;
    vendedor->limparAoSair = true;
    terminarGrupo();
    novaLinha();
    chckbxAtivo = marca(QStringLiteral("chckbxAtivo"), QStringLiteral("STATUS_CLI"), QStringLiteral("ATIVO"));
    mskedtObservacao = maiusculas(QStringLiteral("mskedtObservacao"), QStringLiteral("OBS"),
                                  QStringLiteral("Observações"), 4);
}

void TfrmCadastroCliente::construirComplementares()
{
    const QString telefone = QLatin1String(cadastros::kMascaraTelefone);

    iniciarGrupo(QStringLiteral("Data Nasc."), 1, QStringLiteral("grpbxDataNascimento"));
    dtedtdataaniversario = data(QStringLiteral("dtedtdataaniversario"), QStringLiteral("DATA_ANIV"), QString());
    terminarGrupo();
    iniciarGrupo(QStringLiteral("Início Contrato e Mês"), 2, QStringLiteral("grpbxContrato"));
    dtedtdataContrato = data(QStringLiteral("dtedtdataContrato"), QStringLiteral("DATA_CONTRATO_CLI"), QString());
    cmbbxMesCliente = layoutAtual().comboBox(QStringLiteral("cmbbxMesCliente"), meses(), false);
    vincular(cmbbxMesCliente, QStringLiteral("MES_CLIENTE"), TipoCampo::Combo, QString());
    terminarGrupo();
    novaLinha();
    edtPessoal = maiusculas(QStringLiteral("edtPessoal"), QStringLiteral("REF_PES_CLI"), QStringLiteral("Pessoal"), 2);
    mskedtTelefonePessoal = mascara(QStringLiteral("mskedtTelefonePessoal"), QStringLiteral("TEL_REF_PES_CLI"),
                                    QStringLiteral("Telefone"), telefone);
    novaLinha();
    edtBanco1 = maiusculas(QStringLiteral("edtBanco1"), QStringLiteral("REF_BAN_CLI_1"),
                           QStringLiteral("Banco/Comercial"), 2);
    mskedtTelefoneBanco1 = mascara(QStringLiteral("mskedtTelefoneBanco1"), QStringLiteral("TEL_BAN_CLI_1"),
                                   QStringLiteral("Telefone"), telefone);
    novaLinha();
    edtLocalTrabalho = maiusculas(QStringLiteral("edtLocalTrabalho"), QStringLiteral("LOC_TRAB_CLI"),
                                  QStringLiteral("Local de Trabalho :"), 2);
    mskedtTelefoneTrabalho = mascara(QStringLiteral("mskedtTelefoneTrabalho"), QStringLiteral("TEL_TRAB_CLI"),
                                     QStringLiteral("Telefone"), telefone);
    novaLinha();
    edtEnderecoTrabalho = maiusculas(QStringLiteral("edtEnderecoTrabalho"), QStringLiteral("END_TRAB_CLI"),
                                     QStringLiteral("Endereço :"), 2);
    crrncedtRenda = valor(QStringLiteral("crrncedtRenda"), QStringLiteral("RENDA_CLI"), QStringLiteral("Renda :"));
    dtedtDataAdmissao = data(QStringLiteral("dtedtDataAdmissao"), QStringLiteral("DATA_ADM_CLI"),
                             QStringLiteral("Data Admissão :"));
    novaLinha();
    edtEmail = texto(QStringLiteral("edtEmail"), QStringLiteral("EMAIL_CLI"),
                     QStringLiteral("Email (mais de um, separar com ponto e virgula)"), 3);
    novaLinha();
    edtSite = texto(QStringLiteral("edtSite"), QStringLiteral("SITE_CLI"), QStringLiteral("Site"), 3);
}

void TfrmCadastroCliente::construirEndereco(bool cobranca)
{
    const QString sufixo = cobranca ? QStringLiteral("Cobranca") : QStringLiteral("Entrega");
    const QString col = cobranca ? QStringLiteral("_COB") : QStringLiteral("_ENT");
    QCheckBox *usar = marca(QStringLiteral("chckbx") + sufixo, QStringLiteral("UTILIZAR") + col,
                            cobranca ? QStringLiteral("Utilizar Endereço de Cobrança")
                                     : QStringLiteral("Utilizar Endereço de Entrega"));
    novaLinha();
    auto *endereco = maiusculas(QStringLiteral("edtEndereco") + sufixo, QStringLiteral("ENDERE") + col,
                                QStringLiteral("Endereço"), 3);
    auto *bairro = maiusculas(QStringLiteral("edtBairro") + sufixo, QStringLiteral("BAIRRO") + col,
                              QStringLiteral("Bairro"), 2);
    novaLinha();
    // The city last: Enter in it goes on to the next page.
    QComboBox *uf = estado(QStringLiteral("cmbbxEstado") + sufixo, QStringLiteral("ESTADO") + col);
    auto *cep = mascara(QStringLiteral("mskedtCep") + sufixo, QStringLiteral("CEP") + col, QStringLiteral("CEP"),
                        QLatin1String(cadastros::kMascaraCep), TipoCampo::MascaraDigitos);
    cep->setMaximumWidth(130);
    auto *cidade = maiusculas(QStringLiteral("edtCidade") + sufixo, QStringLiteral("CIDADE") + col,
                              QStringLiteral("Cidade"), 3);
    if (cobranca) {
        chckbxCobranca = usar;
        edtEnderecoCobranca = endereco;
        edtBairroCobranca = bairro;
        cmbbxEstadoCobranca = uf;
        mskedtCepCobranca = cep;
        edtCidadeCobranca = cidade;
    } else {
        chckbxEntrega = usar;
        edtEnderecoEntrega = endereco;
        edtBairroEntrega = bairro;
        cmbbxEstadoEntrega = uf;
        mskedtCepEntrega = cep;
        edtCidadeEntrega = cidade;
    }
}

void TfrmCadastroCliente::construirServicos()
{
    // Not bound: each service is recorded at once by "Gravar".
    servico = pesquisa(search::Entidade::Servico, QStringLiteral("cmbbxServico"), QString(), QStringLiteral("Serviço"),
                       QStringLiteral("edtDescricaoServico"), QStringLiteral("Descrição do Serviço"));
    cmbbxServico = servico->codigo;
    edtDescricaoServico = servico->descricao;
    // The description follows the code; a code that names no service leaves
    // it empty, and "Gravar" asks for the data again.
    servico->consultarAoMudar = true;
    servico->consultarAoSair = false;
    dtedtDataExecucao = layoutAtual().date(QStringLiteral("dtedtDataExecucao"));
    dtedtDataExecucao->setMaximumWidth(150);
    colocar(dtedtDataExecucao, QStringLiteral("Data Execução"));
    layoutAtual().grid()->setColumnStretch(1, 1);
    connect(cmbbxServico, &qel::SearchEdit::searchClicked, this, [this] {
        // After the search has put the chosen code in (connected before this).
        if (!cmbbxServico->text().trimmed().isEmpty())
            dtedtDataExecucao->setFocus();
    });
    novaLinha();
    auto *acoes = new QWidget(layoutAtual().container());
    auto *linha = new QHBoxLayout(acoes);
    linha->setContentsMargins(0, 0, 0, 0);
    btbtnGravaServico = new qel::GlyphButton(QStringLiteral("Gravar"), QStringLiteral("document-save"), acoes);
    btbtnGravaServico->setObjectName(QStringLiteral("btbtnGravaServico"));
    btbtnCancelaServico = new qel::GlyphButton(QStringLiteral("Cancelar"), QStringLiteral("edit-undo"), acoes);
    btbtnCancelaServico->setObjectName(QStringLiteral("btbtnCancelaServico"));
    lblInstrucaoServico = new QLabel(
        QStringLiteral("Duplo clique para alterar.\nSelecione e pressione DELETE para excluir."), acoes);
    lblInstrucaoServico->setObjectName(QStringLiteral("lblInstrucaoServico"));
    for (QPushButton *b : {btbtnGravaServico, btbtnCancelaServico}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    linha->addSpacing(12);
    linha->addWidget(lblInstrucaoServico, 1);
    layoutAtual().addControl(acoes, 3);
    novaLinha();
    dbgrdServico = new qel::DataGrid(layoutAtual().container());
    dbgrdServico->setObjectName(QStringLiteral("dbgrdServico"));
    m_modeloServicos = new ds::TableModel(m_servicos.get(), this);
    dbgrdServico->setModel(m_modeloServicos);
    m_modeloServicos->follow(dbgrdServico->selectionModel());
    dbgrdServico->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 90},
                              {QStringLiteral("REF_SERVICO"), QStringLiteral("Referência"), 160},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360}});
    dbgrdServico->horizontalHeader()->setStretchLastSection(true);
    dbgrdServico->setMinimumHeight(160);
    layoutAtual().addControl(dbgrdServico, 3);

    connect(btbtnGravaServico, &QPushButton::clicked, this, qel::guarded([this] { btbtnGravaServicoClick(); }));
    connect(btbtnCancelaServico, &QPushButton::clicked, this, qel::guarded([this] { btbtnCancelaServicoClick(); }));
    connect(dbgrdServico, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { dbgrdServicoDblClick(); }));
    m_observadores.append(new Observador(dbgrdServico, [this](QEvent *e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Delete)
            return false;
        if (tecla(e, {Qt::Key_Delete}))
            excluirServico();
        return true; // Ctrl+Delete does nothing at all
    }));
}

void TfrmCadastroCliente::construirObservacoes()
{
    mmObservacao = memo(QStringLiteral("mmObservacao"), QStringLiteral("OBSERVACAO_CLI"), QString(), 7);
    mmObservacao->setFixedHeight(260);
    connect(mmObservacao, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds what the old column held at most.
        if (mmObservacao->toPlainText().size() <= kTamanhoObservacao)
            return;
        QTextCursor cursor(mmObservacao->document());
        cursor.setPosition(kTamanhoObservacao);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

QComboBox *TfrmCadastroCliente::estado(const QString &nome, const QString &coluna)
{
    QComboBox *lista = combo(nome, coluna, QStringLiteral("Estado"), cadastro::estados());
    lista->setLineEdit(new qel::UpperCaseEdit(lista));
    lista->setCurrentIndex(-1);
    lista->setMaximumWidth(90);
    return lista;
}

void TfrmCadastroCliente::aoSair(QWidget *edit, void (TfrmCadastroCliente::*verificacao)(QWidget *))
{
    m_observadores.append(qel::onLeave(edit, [this, edit, verificacao] {
        if (isVisible())
            (this->*verificacao)(edit);
    }));
}

// ---------------------------------------------------------------- opening

void TfrmCadastroCliente::aoAbrir()
{
    ds::ClientDataSet &empresa = *Dados->ClienteQuaternario;
    empresa.close();
    empresa.setSql(QStringLiteral("select USAR_MASCARA_TEL_CLI, VALIDA_TEL_CLI, ESTADO from DADOSEMPRESA"));
    empresa.open();
    auto valorEmpresa = [&empresa](const char *coluna) {
        return empresa.isEmpty() ? QString() : empresa.fieldByName(QLatin1String(coluna)).asString().trimmed();
    };
    const bool semMascara = valorEmpresa("USAR_MASCARA_TEL_CLI") == QLatin1String("N");
    m_validaTelefone = valorEmpresa("VALIDA_TEL_CLI") == QLatin1String("S");
    cmbbxEstado->setEditText(valorEmpresa("ESTADO"));
    empresa.close();
    if (semMascara)
        for (qel::MaskEdit *edit : {mskedtTelefone, mskedtFax, mskedtCelular})
            edit->setEditMask(QString());

    dtedtDataCadastro->setDate(QDate::currentDate());
    chckbxAtivo->setChecked(true);

    const bool incluir = operacao() == QLatin1String(search::kIncluir);
    // A customer who is not stored yet has no history, vehicles or services.
    btbtnHistorico->setEnabled(!incluir);
    btbtnVeiculo->setVisible(!incluir);
    paginas()->setTabVisible(paginas()->indexOf(tbshtExecucaoServicos), !incluir);
    const bool editaveis = servicosEditaveis();
    for (QWidget *w : {static_cast<QWidget *>(cmbbxServico), static_cast<QWidget *>(dtedtDataExecucao),
                       static_cast<QWidget *>(btbtnGravaServico), static_cast<QWidget *>(btbtnCancelaServico)})
        w->setEnabled(editaveis);
}

void TfrmCadastroCliente::aoCarregar()
{
    ds::ClientDataSet &dataSet = cadeia();
    // The balance and the last purchase are the sales' and the receivables'
    // to change: a sale closed meanwhile must not refuse this save.
    dataSet.fieldByName(QStringLiteral("SALDO_CLI")).setInUpdateCheck(false);
    mskedtCnpjCpf->setText(cliente::ClienteRules::documentoParaExibir(mskedtCnpjCpf->text()));
    crrncedtSaldoDevedor->setValue(cliente::ClienteRules::saldoDevedor(*Dados, codigoCliente()));
    CarregaServicos(mskedtCodigo->text());
}

void TfrmCadastroCliente::showEvent(QShowEvent *event)
{
    CadastroBase::showEvent(event);
    paginas()->setCurrentIndex(0);
    edtNome->setFocus();
}

QVariant TfrmCadastroCliente::codigoCliente() const
{
    return search::valorChave(mskedtCodigo->text(), false);
}

// ---------------------------------------------------------------- checks on leaving

bool TfrmCadastroCliente::documentoValido(bool corrigirTexto)
{
    const cliente::VerificacaoDocumento v = cliente::ClienteRules::verificarDocumento(mskedtCnpjCpf->text());
    if (!v.valido) {
        qel::msg::show(v.aviso, v.mensagem, this);
        mskedtCnpjCpf->setFocus();
        return false;
    }
    if (corrigirTexto && v.tipo != cliente::TipoDocumento::Vazio)
        mskedtCnpjCpf->setText(v.formatado);
    return true;
}

void TfrmCadastroCliente::verificarDocumento(QWidget *)
{
    if (!mskedtCnpjCpf->text().trimmed().isEmpty())
        documentoValido(true);
}

void TfrmCadastroCliente::verificarInscricao(QWidget *)
{
    const QString inscricao = mskedtInscricao->text().trimmed();
    // With a CPF the field holds the person's identity number.
    if (inscricao.isEmpty() || cliente::ClienteRules::documentoEhCpf(mskedtCnpjCpf->text()))
        return;
    const InscricaoEstadual::Resultado r = TDados::ValidarInscricaoEstadual(inscricao, cmbbxEstado->currentText());
    if (r.valida)
        mskedtInscricao->setText(r.formatada);
    else
        qel::msg::plain(r.erro, this); // the focus stays where the user went
}

void TfrmCadastroCliente::verificarTelefone(QWidget *edit)
{
    auto *telefone = static_cast<qel::MaskEdit *>(edit);
    if (!TelefoneJaCadastrado(telefone->text()))
        return;
    qel::msg::plain(QString::fromUtf8(cliente::kMsgTelefoneCadastrado), this);
    telefone->setFocus();
}

bool TfrmCadastroCliente::TelefoneJaCadastrado(const QString &numero)
{
    return m_validaTelefone && cliente::ClienteRules::telefoneJaCadastrado(*Dados, numero, mskedtCodigo->text());
}

// ---------------------------------------------------------------- saving

bool TfrmCadastroCliente::conferir()
{
    // A document typed and saved without leaving its edit is checked too:
    // an invalid one is never stored.
    return documentoValido(true);
}

void TfrmCadastroCliente::aoGravado(ds::ClientDataSet &dataSet)
{
    // The key the database gave this very insert (read back with it).
    const QString codigo = dataSet.fieldByName(QStringLiteral("CODIGO_CLI")).asString();
    mskedtCodigo->setText(codigo);
    if (operacao() != QLatin1String(search::kIncluir))
        return;
    if (qel::msg::question(QString::fromUtf8(cliente::kPerguntaVeiculos), this))
        search::AbrirInclusaoVeiculo(this, codigo);
}

// ---------------------------------------------------------------- services

bool TfrmCadastroCliente::servicosEditaveis() const
{
    // A form opened to view or delete the customer writes nothing else.
    return operacao() == QLatin1String(search::kAlterar);
}

void TfrmCadastroCliente::CarregaServicos(const QString &codigo)
{
    m_servicos->close();
    m_servicos->setSql(QStringLiteral(
        "select CS.ID, CS.CODIGO_CLI, CS.DATA, CS.COD_SERVICO, S.DESCRICAO, S.REF_SERVICO "
        "from CLIENTE_SERVICO CS join SERVICO S on S.CODIGO = CS.COD_SERVICO where CS.CODIGO_CLI = :CODIGO_CLI"));
    m_servicos->setParam(QStringLiteral("CODIGO_CLI"), search::valorChave(codigo, false));
    m_servicos->open();
}

void TfrmCadastroCliente::btbtnGravaServicoClick()
{
    if (!servicosEditaveis())
        return;
    const QVariant codigoServico = search::valorChave(cmbbxServico->text(), false);
    // A code that names no service would be stored but never listed.
    if (!codigoServico.isValid() || edtDescricaoServico->text().trimmed().isEmpty() || dtedtDataExecucao->isBlank()
        || !dtedtDataExecucao->hasValidDate()) {
        qel::msg::plain(QString::fromUtf8(cliente::kMsgServicoIncompleto), this);
        return;
    }
    const int id = dbgrdServico->isEnabled() ? 0 : m_idServico;
    cliente::ClienteRules::gravarServico(*Dados, id, codigoCliente(), dtedtDataExecucao->date(), codigoServico);
    btbtnCancelaServicoClick();
    CarregaServicos(mskedtCodigo->text());
}

void TfrmCadastroCliente::btbtnCancelaServicoClick()
{
    edtDescricaoServico->clear();
    cmbbxServico->clear();
    dtedtDataExecucao->setDate(QDate());
    m_idServico = 0;
    dbgrdServico->setEnabled(true);
    cmbbxServico->setFocus();
}

void TfrmCadastroCliente::dbgrdServicoDblClick()
{
    if (!servicosEditaveis() || m_servicos->isEmpty())
        return;
    m_idServico = m_servicos->fieldByName(QStringLiteral("ID")).asInteger();
    cmbbxServico->setText(m_servicos->fieldByName(QStringLiteral("COD_SERVICO")).asString());
    edtDescricaoServico->setText(m_servicos->fieldByName(QStringLiteral("DESCRICAO")).asString());
    dtedtDataExecucao->setDate(m_servicos->fieldByName(QStringLiteral("DATA")).asDate());
    dbgrdServico->setEnabled(false);
    cmbbxServico->setFocus();
}

void TfrmCadastroCliente::excluirServico()
{
    if (!servicosEditaveis() || !m_servicos->isActive() || m_servicos->isEmpty())
        return;
    if (!qel::msg::question(QString::fromUtf8(cliente::kMsgExcluirServico), this))
        return;
    m_servicos->remove();
    Dados->Gravar(*m_servicos);
    CarregaServicos(mskedtCodigo->text());
}
