/*
 * Runs the voucher dialog around two datasets: m_itens holds the lines that the grid shows and the
 * report prints, m_venda the one sale row whose invoice and prescription numbers can be stored.
 * Leaving the number box or picking a sale goes through CarregarVenda, which opens both and then
 * fills in the buyer. Leaving the code box looks up a product, which Adicionar then puts in the
 * list. Whether m_itens is open is shared state: Adicionar, ExcluirItem and Imprimir branch on it.
 * Imprimir stores, prints and only then calls Cancelar, because the report works on m_itens and
 * Cancelar closes it.
 */
#include "sales/impressao/untControleImpressaoComprovante.h"

#include "data/untDados.h"
#include "kit/documento/LinhasImpressao.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/dataset/TableModel.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/impressao/ComprovanteRules.h"
#include "sales/impressao/untReportComprovante.h"
#include "util/untBiblioteca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace vendas;

namespace {

const char *kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "FN", "GO", "MA", "MG", "MS", "MT",
                          "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The search edits keep their text in capitals, as every box of the form.
void maiusculas(QLineEdit *edit)
{
    // textEdited comes only from the user's typing, so the setText below does not call this
    // handler again, and text set by code, such as a search result, is left as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString upper = texto.toUpper();
        if (upper == texto)
            return;
        // setText moves the cursor to the end, so its place is kept and put back. Typing "b"
        // between "A" and "C" gives "AbC" with the cursor at 2; without this it would jump to 3.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

// A line of the voucher as the user adds it.
struct ItemComprovante {
    // Adicionar fills these by position in a braced list. The three texts share a type, so a
    // change of order here still compiles but sends values to the wrong columns.
    QString descricao;
    QString embalagem;
    QString lavavel;
    qel::Money quantidade;
};

// Ties the fields to list columns by name. The names have to match those that
// ComprovanteRules::consultaItens returns and those the grid shows. The map is built on the first
// call and then shared.
const ds::ColumnMap<ItemComprovante> &mapaItem()
{
    static const auto mapa = ds::ColumnMap<ItemComprovante>()
        .column(QStringLiteral("DESCRICAO_PRODUTO"), &ItemComprovante::descricao)
        .column(QStringLiteral("EMBALAGEM"), &ItemComprovante::embalagem)
        .column(QStringLiteral("LAVAVEL"), &ItemComprovante::lavavel)
        .column(QStringLiteral("QUANTIDADE"), &ItemComprovante::quantidade);
    return mapa;
}

} // namespace

// Builds the whole window in code. The datasets are only created here; they stay closed until a
// sale is loaded or a first product is added.
TfrmControleImpressaoComprovante::TfrmControleImpressaoComprovante(QWidget *parent)
    : qel::QelForm(parent)
    , m_itens(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_venda(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    // Only m_venda is tied to the data module's handlers, since it is the one dataset that
    // Imprimir passes to Gravar.
    Dados->ligarTratadores(*m_venda);
    setObjectName(QStringLiteral("frmControleImpressaoComprovante"));
    setWindowTitle(QStringLiteral("Controle de Impressão de Comprovante"));
    setEscapeAction(EscapeAction::Close);

    // Names a box and limits its length; a size of 0 leaves the length as it was. It returns a
    // plain QLineEdit, so callers that need a derived type have to cast back.
    const auto caixa = [this](QLineEdit *edit, const char *nome, int tamanho) {
        edit->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            edit->setMaxLength(tamanho);
        return edit;
    };
    const auto rotulo = [this](const char *texto, QWidget *buddy) {
        // The captions carry accents ("Nº", "Código"), so they are read as UTF-8, while object
        // names are plain ASCII and can use QLatin1String.
        auto *label = new QLabel(QString::fromUtf8(texto), this);
        label->setBuddy(buddy);
        return label;
    };
    // Boxes side by side, each under its caption.
    const auto emColunas = [&](QGridLayout *grade, const QList<QPair<const char *, QWidget *>> &caixas) {
        // Box number n takes column n, with its caption in row 0 and the box itself in row 1.
        for (int coluna = 0; coluna < caixas.size(); ++coluna) {
            grade->addWidget(rotulo(caixas.at(coluna).first, caixas.at(coluna).second), 0, coluna);
            grade->addWidget(caixas.at(coluna).second, 1, coluna);
        }
    };

    // The cast is valid because the object passed in is created as a SearchEdit in this same
    // expression.
    edtNumeroVenda = static_cast<qel::SearchEdit *>(caixa(new qel::SearchEdit(this), "edtNumeroVenda", 10));
    edtDataEmissao = caixa(new QLineEdit(this), "edtDataEmissao", 0);
    edtDataEmissao->setEnabled(false);
    edtNotaFiscal = caixa(new qel::UpperCaseEdit(this), "edtNotaFiscal", 10);
    edtReceita = caixa(new qel::UpperCaseEdit(this), "edtReceita", 15);
    auto *cabecalho = new QGridLayout;
    emColunas(cabecalho, {{"Nº Orçamento", edtNumeroVenda},
                          {"Data Emissão", edtDataEmissao},
                          {"Nº Nota Fiscal", edtNotaFiscal},
                          {"Nº da Receita", edtReceita}});

    auto *cliente = new QGroupBox(QStringLiteral("Dados do Cliente"), this);
    cliente->setObjectName(QStringLiteral("grpCliente"));
    edtNome = caixa(new qel::UpperCaseEdit(cliente), "edtNome", 80);
    edtLogradouro = caixa(new qel::UpperCaseEdit(cliente), "edtLogradouro", 100);
    edtBairro = caixa(new qel::UpperCaseEdit(cliente), "edtBairro", 60);
    edtCep = new qel::MaskEdit(QStringLiteral("99999\\-999;0;_"), cliente);
    edtCep->setObjectName(QStringLiteral("edtCep"));
    cmbEstado = new QComboBox(cliente);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    // The box has to be editable for CarregarCliente to show a customer's state that is not in the
    // list: setCurrentText on a fixed list ignores a text it does not find.
    cmbEstado->setEditable(true);
    for (const char *uf : kEstados)
        cmbEstado->addItem(QLatin1String(uf));
    cmbEstado->setCurrentText(QStringLiteral("MG"));
    edtCidade = caixa(new qel::UpperCaseEdit(cliente), "edtCidade", 60);
    edtInscricao = caixa(new qel::UpperCaseEdit(cliente), "edtInscricao", 18);
    auto *gradeCliente = new QGridLayout(cliente);
    gradeCliente->addWidget(rotulo("Nome", edtNome), 0, 0);
    gradeCliente->addWidget(edtNome, 0, 1, 1, 5);
    gradeCliente->addWidget(rotulo("Logradouro", edtLogradouro), 1, 0);
    gradeCliente->addWidget(edtLogradouro, 1, 1, 1, 3);
    gradeCliente->addWidget(rotulo("Bairro", edtBairro), 1, 4);
    gradeCliente->addWidget(edtBairro, 1, 5);
    gradeCliente->addWidget(rotulo("Cep", edtCep), 2, 0);
    gradeCliente->addWidget(edtCep, 2, 1);
    gradeCliente->addWidget(rotulo("Estado", cmbEstado), 2, 2);
    gradeCliente->addWidget(cmbEstado, 2, 3);
    gradeCliente->addWidget(rotulo("Cidade", edtCidade), 2, 4);
    gradeCliente->addWidget(edtCidade, 2, 5);
    gradeCliente->addWidget(rotulo("Insc. Est./Identidade", edtInscricao), 3, 0);
    gradeCliente->addWidget(edtInscricao, 3, 1, 1, 2);

    auto *inclusao = new QGroupBox(QStringLiteral("Inclusão de produtos"), this);
    inclusao->setObjectName(QStringLiteral("grpInclusao"));
    edtCodigo = static_cast<qel::SearchEdit *>(caixa(new qel::SearchEdit(inclusao), "edtCodigo", 13));
    edtDescricao = caixa(new QLineEdit(inclusao), "edtDescricao", 0);
    // Only CarregarProduto puts text here, which lets Adicionar take a filled description as the
    // sign that a product was found.
    edtDescricao->setReadOnly(true);
    edtQuantidade = new qel::CurrencyEdit(inclusao);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setDisplayFormat(QStringLiteral(",0.000"));
    btnAdicionar = new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), inclusao);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    auto *gradeInclusao = new QGridLayout(inclusao);
    emColunas(gradeInclusao, {{"Código", edtCodigo}, {"Descrição do produto", edtDescricao}, {"Quant.", edtQuantidade}});
    // Row 1, column 3 is the first free cell beside the three boxes that emColunas placed in
    // columns 0 to 2.
    gradeInclusao->addWidget(btnAdicionar, 1, 3);
    gradeInclusao->setColumnStretch(1, 1);

    auto *impressos = new QGroupBox(QStringLiteral("Itens impresso no comprovante"), this);
    impressos->setObjectName(QStringLiteral("grpItens"));
    dbgrdItens = new qel::DataGrid(impressos);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    m_modelo = new ds::TableModel(m_itens.get(), this);
    dbgrdItens->setModel(m_modelo);
    m_modelo->follow(dbgrdItens->selectionModel()); // Delete removes the row the grid shows as current
    dbgrdItens->setColumns({{QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 300},
                            {QStringLiteral("EMBALAGEM"), QStringLiteral("Embalagem"), 160},
                            {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90},
                            {QStringLiteral("LAVAVEL"), QStringLiteral("Lavável (Sim/Não)"), 120}});
    dbgrdItens->setMinimumHeight(140);
    (new QVBoxLayout(impressos))->addWidget(dbgrdItens);

    btnImprimir = new qel::GlyphButton(QStringLiteral("&Imprimir"), QStringLiteral("document-print"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnCancelar = new qel::GlyphButton(QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would then
    // press one of them, for instance printing or clearing in the middle of typing.
    for (QPushButton *b : {btnAdicionar, btnImprimir, btnCancelar, btnFechar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(cliente);
    layout->addWidget(inclusao);
    layout->addWidget(impressos, 1);
    layout->addLayout(botoes);
    resize(760, 600);

    maiusculas(edtNumeroVenda);
    maiusculas(edtCodigo);
    // QelForm already sees every event of the application (eventFilter).
    connect(edtNumeroVenda, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { pesquisarVenda(); }));
    connect(edtCodigo, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { pesquisarProduto(); }));
    connect(btnAdicionar, &QPushButton::clicked, this, qel::guarded([this] { Adicionar(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qel::guarded([this] { Imprimir(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { Cancelar(); }));
    // Ends the dialog as accepted, while the closing that follows a print in Imprimir ends it with
    // reject().
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmControleImpressaoComprovante::~TfrmControleImpressaoComprovante()
{
    // The members are destroyed before the child widgets, so m_itens goes while the grid still
    // exists. Detaching the model first keeps the grid from reading a dataset that is gone.
    dbgrdItens->setModel(nullptr);
}

void TfrmControleImpressaoComprovante::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // Setting the text loads nothing by itself. The focus goes to the box so that leaving it makes
    // eventFilter call CarregarVenda.
    edtNumeroVenda->setText(NumeroVenda);
    edtNumeroVenda->setFocus(Qt::OtherFocusReason);
}

// Turns leaving a filled number or code box into a lookup, and Delete in the grid into
// ExcluirItem. The lookups do not consume the event, so the focus still moves on as usual.
bool TfrmControleImpressaoComprovante::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumeroVenda && qel::leavesField(event) && !edtNumeroVenda->text().trimmed().isEmpty())
        qel::guarded([this] { CarregarVenda(edtNumeroVenda->text()); })();
    else if (watched == edtCodigo && qel::leavesField(event) && !edtCodigo->text().trimmed().isEmpty())
        qel::guarded([this] { CarregarProduto(); })();
    else if (watched == dbgrdItens && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // Delete goes no further than here, with or without Ctrl, but Ctrl+Delete removes nothing.
        if (tecla->key() == Qt::Key_Delete) {
            if (!(tecla->modifiers() & Qt::ControlModifier))
                ExcluirItem();
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

// Reruns the list query for one sale, or for none when the number is null. Lines already in the
// list are dropped, those added by hand included.
void TfrmControleImpressaoComprovante::abrirItens(const QVariant &numero)
{
    m_itens->close();
    m_itens->setSql(ComprovanteRules::consultaItens());
    m_itens->setParam(QStringLiteral("NUMERO"), numero);
    m_itens->open();
    // The list is never written back: hand-made rows need no column filled.
    for (int i = 0; i < m_itens->fieldCount(); ++i)
        m_itens->field(i).setRequired(false);
    m_itens->fieldByName(QStringLiteral("QUANTIDADE")).setDisplayFormat(QStringLiteral(",0.000"));
}

void TfrmControleImpressaoComprovante::CarregarVenda(const QString &numero)
{
    const std::optional<int> venda = documento::numeroDocumento(numero);
    // A text that yields no number is passed as null, so it ends in the same "not found" message
    // as a number without voucher products.
    abrirItens(venda ? QVariant(*venda) : QVariant());
    if (m_itens->isEmpty()) {
        // A closed list makes the next Adicionar start a new one through IniciarItens.
        m_itens->close();
        qel::msg::information(
            QStringLiteral("Orçamento não encontrado ou não existe produtos para gerar comprovante! Tecle <ENTER>."), this);
        edtNumeroVenda->clear();
        edtNumeroVenda->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The date, the two numbers and the customer code are read from the current row of the item
    // list, so it has to stand on a row before they are used, here and in CarregarCliente.
    m_itens->first();
    // Opened now, before the user can change the two boxes, so that m_venda keeps the values the
    // sale had when it was loaded.
    abrirVenda(numero);
    edtDataEmissao->setText(qel::fmt::formatDate(m_itens->fieldByName(QStringLiteral("DATA")).value().toDate()));
    edtNotaFiscal->setText(m_itens->fieldByName(QStringLiteral("NOTA_FISCAL")).asString().trimmed());
    edtReceita->setText(m_itens->fieldByName(QStringLiteral("RECEITA")).asString().trimmed());
    CarregarCliente();
    edtNotaFiscal->setFocus(Qt::OtherFocusReason);
}

void TfrmControleImpressaoComprovante::CarregarCliente()
{
    // Without a current row the code stays null. In SQL a comparison with null matches no row, so
    // the customer is reported as not found.
    const QVariant codigo = m_itens->isActive() && !m_itens->isEmpty()
        ? m_itens->fieldByName(QStringLiteral("CODIGO_CLI")).value() : QVariant();
    const documento::LinhasImpressao cliente = documento::LinhasImpressao::ler(
        Dados->Conexao,
        QStringLiteral("SELECT CODIGO_CLI, NOME_CLI, ENDERE_CLI, ESTADO_CLI, CEP_CLI, CIDADE_CLI, BAIRRO_CLI, CGCCPF_CLI "
                       "FROM CLIENTE WHERE CODIGO_CLI = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}});
    if (cliente.vazia()) {
        qel::msg::information(QStringLiteral("Cliente não encontrado! Informe corretamente."), this);
        return;
    }
    // The query is by customer code and only row 0 is read. The boxes below are all overwritten,
    // so an empty column also clears what was typed.
    const auto t = [&](const char *campo) { return cliente.texto(0, QLatin1String(campo)); };
    edtNome->setText(t("NOME_CLI"));
    edtLogradouro->setText(t("ENDERE_CLI"));
    cmbEstado->setCurrentText(t("ESTADO_CLI"));
    edtBairro->setText(t("BAIRRO_CLI"));
    edtCidade->setText(t("CIDADE_CLI"));
    edtCep->setText(t("CEP_CLI"));
    edtInscricao->setText(t("CGCCPF_CLI"));
}

void TfrmControleImpressaoComprovante::CarregarProduto()
{
    // The GERA_COMPROVANTE condition is part of the lookup, so a product that exists but is not
    // marked 'S' gets the same message as an unknown code.
    const documento::LinhasImpressao produto = documento::LinhasImpressao::ler(
        Dados->Conexao,
        QStringLiteral("SELECT ID_PRODUTO, DESCRICAO_PRODUTO, EMBALAGEM, LAVAVEL FROM PRODUTO "
                       "WHERE ID_PRODUTO = :CODIGO AND GERA_COMPROVANTE = 'S'"),
        {{QStringLiteral("CODIGO"), edtCodigo->text().trimmed()}});
    if (produto.vazia()) {
        qel::msg::information(QStringLiteral("Produto não encontrado ou não gera comprovante! Informe corretamente."),
                              this);
        edtCodigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtDescricao->setText(produto.texto(0, QStringLiteral("DESCRICAO_PRODUTO")));
    edtCodigo->setText(produto.texto(0, QStringLiteral("ID_PRODUTO")));
    // No box shows these two values, so they wait in members until Adicionar writes them to the
    // line.
    m_embalagem = produto.texto(0, QStringLiteral("EMBALAGEM"));
    m_lavavel = produto.texto(0, QStringLiteral("LAVAVEL"));
    edtQuantidade->setFocus(Qt::OtherFocusReason);
}

void TfrmControleImpressaoComprovante::IniciarItens()
{
    abrirItens(QVariant()); // no sale: the list's columns without rows
    // Leaves one blank row, which Adicionar fills with the first product. It can be posted blank
    // because abrirItens has lifted the required flag from the columns.
    m_itens->append();
    m_itens->post();
}

void TfrmControleImpressaoComprovante::Adicionar()
{
    // A line needs a code, a description from the lookup and a quantity above qel::Money().
    // Otherwise nothing is added and the focus just returns to the code box.
    if (!edtCodigo->text().trimmed().isEmpty() && !edtDescricao->text().isEmpty()
        && edtQuantidade->value() > qel::Money()) {
        // In a new list the first product overwrites the blank row from IniciarItens: append here
        // would leave an empty line above it. Later products, and those added to a loaded sale,
        // get a row of their own.
        if (!m_itens->isActive()) {
            IniciarItens();
            m_itens->first();
            m_itens->edit();
        } else {
            m_itens->append();
        }
        // The dataset is in edit or append mode at this point in both branches, and the line is
        // stored by the post that follows.
        mapaItem().write({edtDescricao->text(), m_embalagem, m_lavavel, edtQuantidade->value()}, *m_itens);
        m_itens->post();
        edtCodigo->clear();
        edtDescricao->clear();
        edtQuantidade->setValue(qel::Money());
    }
    edtCodigo->setFocus(Qt::OtherFocusReason);
}

void TfrmControleImpressaoComprovante::ExcluirItem()
{
    if (m_itens->isActive() && !m_itens->isEmpty())
        m_itens->remove();
}

void TfrmControleImpressaoComprovante::Imprimir()
{
    // The test is on the list alone: it has to be open and hold at least one line.
    if (!m_itens->isActive() || m_itens->isEmpty()) {
        qel::msg::information(
            QStringLiteral("Para imprimir o comprovante é necessário que todos os dados sejam informados."), this);
        edtNumeroVenda->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString numero = edtNumeroVenda->text().trimmed();
    bool fechar = false;
    // With no number, or one that is not a stored sale, nothing is saved and the voucher is only
    // printed.
    if (!numero.isEmpty() && abrirVenda(numero)) {
        // A blank box is stored as null, not as an empty text.
        const auto texto = [](QLineEdit *edit) {
            const QString t = edit->text().trimmed();
            return t.isEmpty() ? QVariant() : QVariant(t);
        };
        m_venda->edit();
        m_venda->fieldByName(QStringLiteral("NOTA_FISCAL")).setValue(texto(edtNotaFiscal));
        m_venda->fieldByName(QStringLiteral("RECEITA")).setValue(texto(edtReceita));
        m_venda->post();
        // Refused: the data module said why; the voucher prints all the same.
        fechar = Dados->Gravar(*m_venda) == data::Gravacao::Fechar;
    }
    // The report gets the live item dataset and the texts as they stand in the boxes, so it has to
    // finish before Cancelar empties both.
    TfrmReportComprovante relatorio(this, m_itens.get());
    relatorio.ImprimirComprovante(numero, edtNotaFiscal->text().trimmed(), edtReceita->text().trimmed(),
                                  edtNome->text().trimmed(), edtLogradouro->text().trimmed(),
                                  edtBairro->text().trimmed(), edtCep->text().trimmed(),
                                  cmbEstado->currentText().trimmed(), edtCidade->text().trimmed(),
                                  edtInscricao->text().trimmed());
    Cancelar();
    btnFechar->setFocus(Qt::OtherFocusReason);
    // Closes the form only when Gravar answered Fechar, and after the voucher has been printed.
    if (fechar)
        reject();
}

// Makes m_venda hold the given sale and tells whether it exists. With sale 120 loaded, a call with
// "120" returns at once and keeps the row, while "121" closes it and queries again.
bool TfrmControleImpressaoComprovante::abrirVenda(const QString &numero)
{
    const std::optional<int> venda = documento::numeroDocumento(numero);
    if (m_venda->isActive() && !m_venda->isEmpty() && venda
        && m_venda->fieldByName(QStringLiteral("ID_CONTROLE")).asInteger() == *venda)
        return true; // as loaded
    m_venda->close();
    m_venda->setSql(QStringLiteral("SELECT ID_CONTROLE, NOTA_FISCAL, RECEITA FROM VENDA WHERE ID_CONTROLE = :NUMERO"));
    m_venda->setParam(QStringLiteral("NUMERO"), venda ? QVariant(*venda) : QVariant());
    m_venda->open();
    return !m_venda->isEmpty();
}

void TfrmControleImpressaoComprovante::Cancelar()
{
    // LimparCampos empties the boxes of the whole form, so the state is read before the call.
    const QString estado = cmbEstado->currentText();
    LimparCampos(this);
    cmbEstado->setCurrentText(estado); // the state list keeps its text
    // Closing both datasets returns the form to its starting state: Imprimir refuses until there
    // are lines again, and abrirVenda has to read the sale anew.
    m_itens->close();
    m_venda->close();
    m_embalagem.clear();
    m_lavavel.clear();
    edtNumeroVenda->setFocus(Qt::OtherFocusReason);
}

void TfrmControleImpressaoComprovante::pesquisarVenda()
{
    QString codigo;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [](TfrmPesquisaRapidaPadrao &f) {
            // The conditions join the three tables, so a sale without a matching customer or user
            // is not listed. The 5 agrees with the five columns named in each list.
            f.ConfigurarPesquisa(QStringLiteral("Pesquisa de Orçamentos"), QStringLiteral(" VENDA V, CLIENTE C, USUARIO U "),
                                 QStringLiteral(" ORDER BY V.DATA DESC "),
                                 QStringLiteral(" where V.CODIGO_CLI = C.CODIGO_CLI and V.ID_USUARIO = U.ID_USUARIO "),
                                 QStringLiteral("V.ID_CONTROLE,V.DATA, V.HORA, C.NOME_CLI, U.NOME"),
                                 QStringLiteral("ID_CONTROLE,DATA, HORA, NOME_CLI, NOME"),
                                 QStringLiteral("Numero,Data, Hora, Nome do Cliente, Vendedor"), 5, 100, 90, 70, 400, 200,
                                 0, 0, 0);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    if (codigo.isEmpty())
        return;
    edtNumeroVenda->setText(codigo);
    // Loads the sale directly, without waiting for the focus to leave the box.
    CarregarVenda(codigo);
}

void TfrmControleImpressaoComprovante::pesquisarProduto()
{
    QString codigo;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [](TfrmPesquisaRapidaPadrao &f) {
            // The filter is the same as in CarregarProduto, so a product picked here also passes
            // that lookup.
            f.ConfigurarPesquisa(
                QStringLiteral("Produtos"), QStringLiteral("PRODUTO"), QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "),
                QStringLiteral(" where GERA_COMPROVANTE = 'S' "),
                QStringLiteral("ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                               "MARCA_PRODUTO, ESTOQUE_MINIMO"),
                QStringLiteral("ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                               "MARCA_PRODUTO, ESTOQUE_MINIMO"),
                QStringLiteral("Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo"), 8, 50, 140,
                300, 140, 80, 80, 140, 90);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    if (codigo.isEmpty())
        return;
    edtCodigo->setText(codigo);
    // Unlike pesquisarVenda, this only fills in the code; the product is looked up when the focus
    // leaves the box.
    edtCodigo->setFocus(Qt::OtherFocusReason);
}
