/*
 * Collects postal addresses into a list and prints them as labels. A row comes from a client
 * look-up, a supplier look-up or typed text; the three paths build an etiquetas::Endereco and meet
 * in adicionar, which writes it to SQLDados, the dataset shown by the grid. Printing turns those
 * rows back into a list through enderecos and hands it to the report with the chosen start
 * position. The constructor opens the dataset, so rows can be added as soon as the form exists.
 * The label measures are loaded from Configuracao when the form is shown and written back by their
 * own button.
 */
#include "reports/untRelatorioEtiquetaEnderecamento.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "reports/untReportEtiquetaEnderecamento.h"
#include "util/Configuracao.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The list's shape, opened empty; the grid keeps it in order of name.
const QString kLista = QStringLiteral("Select NOME_CLI, ENDERE_CLI, ESTADO_CLI, CEP_CLI, BAIRRO_CLI, CIDADE_CLI "
                                      "from CLIENTE where CODIGO_CLI is null order by NOME_CLI");
const QString kOrdemLista = QStringLiteral("NOME_CLI");

// The name and the five address columns of the row with that code; nothing
// when there is none.
std::optional<etiquetas::Endereco> lerEndereco(const QString &tabela, const QString &chave, const QString &nome,
                                               const QStringList &colunas, const QString &codigo)
{
    // toInt accepts the text only if the whole of it is a number that fits an int: "12" goes on to
    // the query, while "", "12A" and "3000000000" return nothing without touching the database.
    bool numero = false;
    const int valor = codigo.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    ds::ClientDataSet linha(Dados->Conexao);
    // Table and column names can't be bound as parameters, so they are put into the text and must
    // come from constants in the code, not from typed input. The code itself goes in as :CODIGO. A
    // supplier look-up thus ends in "from FORNECEDOR where CODIGO_FOR = :CODIGO".
    linha.setSql(QStringLiteral("select %1, %2 from %3 where %4 = :CODIGO")
                     .arg(nome, colunas.join(QStringLiteral(", ")), tabela, chave));
    linha.setParam(QStringLiteral("CODIGO"), valor);
    linha.open();
    if (linha.isEmpty())
        return std::nullopt;
    // Reads from the open row, so it is usable only while linha lives; the strings are copied into
    // the result before the dataset goes.
    const auto texto = [&](const QString &campo) { return linha.fieldByName(campo).asString(); };
    // Filled by position: name, street, district, CEP, city, state. The column list must therefore
    // hold at least five names in that order after the name; swapping two of them would compile
    // and print the parts in the wrong places.
    return etiquetas::Endereco{texto(nome),         texto(colunas.at(0)), texto(colunas.at(1)),
                               texto(colunas.at(2)), texto(colunas.at(3)), texto(colunas.at(4))};
}

QGroupBox *caixa(const QString &titulo, QWidget *pai)
{
    return new QGroupBox(titulo, pai);
}

qel::CurrencyEdit *numerico(const QString &nome, const QString &formato, QWidget *pai)
{
    return qel::FormBuilder::currency(pai, nome, formato);
}

} // namespace

// Builds the whole form in code. Dados and its connection must already exist, because the list
// dataset is created on that connection and opened here.
TfrmRelatorioEtiquetaEnderecamento::TfrmRelatorioEtiquetaEnderecamento(QWidget *parent)
    : qel::QelForm(parent)
    , SQLDados(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmRelatorioEtiquetaEnderecamento"));
    setWindowTitle(QStringLiteral("Etiqueta de Endereçamento"));
    setEscapeAction(qel::QelForm::EscapeAction::Close);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    layout->addLayout(topo);

    QGroupBox *clientes = caixa(QStringLiteral("Selecionar Clientes"), this);
    auto *formClientes = new QVBoxLayout(clientes);
    cmbedtCodigoCliente = new cadastro::CampoPesquisa(search::Entidade::Cliente, QStringLiteral("cmbedtCodigoCliente"),
                                                      QStringLiteral("edtNomeCliente"), clientes);
    cmbedtCodigoCliente->limparAoSair = true;
    formClientes->addWidget(cmbedtCodigoCliente);
    auto *enderecoUsado = caixa(QStringLiteral("Endereço usado"), clientes);
    enderecoUsado->setObjectName(QStringLiteral("rdgrpEnderecoUsado"));
    rdgrpEnderecoUsado = qel::FormBuilder::radioGroup(
        enderecoUsado, QStringLiteral("rdgrpEnderecoUsado"),
        {QStringLiteral("Normal"), QStringLiteral("Cobrança"), QStringLiteral("Entrega")}, Qt::Horizontal);
    // One choice is checked from the start. The id of the checked button is later cast straight to
    // etiquetas::Conjunto, so the order of the captions and the values of that enum have to agree.
    rdgrpEnderecoUsado->button(0)->setChecked(true);
    formClientes->addWidget(enderecoUsado);
    btbtnAdicionaCliente = new QPushButton(QStringLiteral("Adicionar"), clientes);
    btbtnAdicionaCliente->setObjectName(QStringLiteral("btbtnAdicionaCliente"));
    formClientes->addWidget(btbtnAdicionaCliente, 0, Qt::AlignRight);
    topo->addWidget(clientes);

    auto *direita = new QVBoxLayout;
    topo->addLayout(direita);
    QGroupBox *fornecedores = caixa(QStringLiteral("Selecionar Fornecedores"), this);
    auto *formFornecedores = new QVBoxLayout(fornecedores);
    cmbedtCodigoFornecedor =
        new cadastro::CampoPesquisa(search::Entidade::Fornecedor, QStringLiteral("cmbedtCodigoFornecedor"),
                                    QStringLiteral("edtNomeFornecedor"), fornecedores);
    cmbedtCodigoFornecedor->limparAoSair = true;
    formFornecedores->addWidget(cmbedtCodigoFornecedor);
    btbtnAdicionaFornecedor = new QPushButton(QStringLiteral("Adicionar"), fornecedores);
    btbtnAdicionaFornecedor->setObjectName(QStringLiteral("btbtnAdicionaFornecedor"));
    formFornecedores->addWidget(btbtnAdicionaFornecedor, 0, Qt::AlignRight);
    direita->addWidget(fornecedores);

    QGroupBox *avulsa = caixa(QStringLiteral("Etiqueta Avulsa"), this);
    auto *formAvulsa = new QFormLayout(avulsa);
    edtNome = qel::FormBuilder::upperCase(avulsa, QStringLiteral("edtNome"), 80);
    edtEndereco = qel::FormBuilder::upperCase(avulsa, QStringLiteral("edtEndereco"), 100);
    edtCidade = qel::FormBuilder::upperCase(avulsa, QStringLiteral("edtCidade"), 60);
    edtUf = qel::FormBuilder::upperCase(avulsa, QStringLiteral("edtUf"), 2);
    mskedtCep = new qel::MaskEdit(QStringLiteral("99999-999"), avulsa);
    mskedtCep->setObjectName(QStringLiteral("mskedtCep"));
    formAvulsa->addRow(QStringLiteral("Nome :"), edtNome);
    formAvulsa->addRow(QStringLiteral("End. :"), edtEndereco);
    formAvulsa->addRow(QStringLiteral("Cidade :"), edtCidade);
    formAvulsa->addRow(QStringLiteral("Uf :"), edtUf);
    formAvulsa->addRow(QStringLiteral("Cep :"), mskedtCep);
    btbtnAdicionaAvulso = new QPushButton(QStringLiteral("Adicionar"), avulsa);
    btbtnAdicionaAvulso->setObjectName(QStringLiteral("btbtnAdicionaAvulso"));
    formAvulsa->addRow(QString(), btbtnAdicionaAvulso);
    direita->addWidget(avulsa);

    QGroupBox *relacao = caixa(QStringLiteral("Relação de Etiquetas (Pressione DELETE para excluir)"), this);
    auto *formRelacao = new QVBoxLayout(relacao);
    // Although the query is meant to bring no rows, opening it supplies the columns and their
    // sizes, and adicionar needs both. The list therefore has the field widths of CLIENTE, also
    // for suppliers and typed addresses.
    SQLDados->setSql(kLista);
    SQLDados->open();
    SQLDados->setIndexFieldNames(kOrdemLista);
    dbgrdDados = new qel::DataGrid(relacao);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    // The model gets a bare pointer to the rows; the form keeps owning them through SQLDados.
    m_modelo = new ds::TableModel(SQLDados.get(), this);
    dbgrdDados->setModel(m_modelo);
    // A view gets a new selection model when its model is set, so this has to come after setModel;
    // called earlier, it would follow a selection model the grid no longer uses.
    m_modelo->follow(dbgrdDados->selectionModel());
    dbgrdDados->setColumns({{QStringLiteral("NOME_CLI"), QStringLiteral("Nome"), 250},
                            {QStringLiteral("ENDERE_CLI"), QStringLiteral("Endereço"), 250},
                            {QStringLiteral("BAIRRO_CLI"), QStringLiteral("Bairro"), 120},
                            {QStringLiteral("CEP_CLI"), QStringLiteral("Cep"), 80},
                            {QStringLiteral("CIDADE_CLI"), QStringLiteral("Cidade"), 150},
                            {QStringLiteral("ESTADO_CLI"), QStringLiteral("UF"), 40}});
    // Lets the form see the grid's key presses before the grid does, which is how DELETE reaches
    // eventFilter.
    dbgrdDados->installEventFilter(this);
    formRelacao->addWidget(dbgrdDados);
    // The stretch of 1 gives the list the spare height when the window grows; the other rows of
    // the layout have no stretch.
    layout->addWidget(relacao, 1);

    auto *baixo = new QHBoxLayout;
    layout->addLayout(baixo);
    QGroupBox *configuracao = caixa(QStringLiteral("Configuração da Etiqueta"), this);
    auto *formConfiguracao = new QGridLayout(configuracao);
    crrncedtMargemSuperior = numerico(QStringLiteral("crrncedtMargemSuperior"), QStringLiteral("#,0.00"), configuracao);
    crrncedtMargemEsquerda = numerico(QStringLiteral("crrncedtMargemEsquerda"), QStringLiteral("#,0.00"), configuracao);
    crrncedtAlturaEtiqueta = numerico(QStringLiteral("crrncedtAlturaEtiqueta"), QStringLiteral("0"), configuracao);
    crrncedtColuna = numerico(QStringLiteral("crrncedtColuna"), QStringLiteral("#,0.00"), configuracao);
    const QList<QPair<QString, qel::CurrencyEdit *>> edits = {{QStringLiteral("Margem Sup."), crrncedtMargemSuperior},
                                                              {QStringLiteral("Margem Esq."), crrncedtMargemEsquerda},
                                                              {QStringLiteral("Altura"), crrncedtAlturaEtiqueta},
                                                              {QStringLiteral("Largura Coluna"), crrncedtColuna}};
    // Each setting takes one grid column, its caption in row 0 and its edit in row 1.
    for (int i = 0; i < edits.size(); ++i) {
        formConfiguracao->addWidget(new QLabel(edits.at(i).first, configuracao), 0, i);
        formConfiguracao->addWidget(edits.at(i).second, 1, i);
    }
    btbtnSalvaConfiguracao = new QPushButton(QStringLiteral("Salvar Config."), configuracao);
    btbtnSalvaConfiguracao->setObjectName(QStringLiteral("btbtnSalvaConfiguracao"));
    // The four edits fill columns 0 to 3, so the button lands in column 4, beside the last edit.
    // Another entry in the list moves it along without a change here.
    formConfiguracao->addWidget(btbtnSalvaConfiguracao, 1, int(edits.size()));
    baixo->addWidget(configuracao);
    baixo->addWidget(new QLabel(QStringLiteral("Posição Inicial :"), this));
    crrncedtInicio = new QSpinBox(this);
    crrncedtInicio->setObjectName(QStringLiteral("crrncedtInicio"));
    // The start position counts from 1, and the range keeps zero and negative values from reaching
    // the report.
    crrncedtInicio->setRange(1, 9999);
    crrncedtInicio->setValue(1);
    baixo->addWidget(crrncedtInicio);
    auto *botoes = new qel::ButtonBar(this);
    btbtnImprimir = botoes->add(QStringLiteral("btbtnImprimir"), QStringLiteral("     Imprimir"),
                                QStringLiteral("document-print"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    baixo->addLayout(botoes);

    connect(btbtnAdicionaCliente, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionaClienteClick(); }));
    connect(btbtnAdicionaFornecedor, &QPushButton::clicked, this,
            qel::guarded([this] { btbtnAdicionaFornecedorClick(); }));
    connect(btbtnAdicionaAvulso, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionaAvulsoClick(); }));
    connect(btbtnSalvaConfiguracao, &QPushButton::clicked, this,
            qel::guarded([this] { btbtnSalvaConfiguracaoClick(); }));
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { btbtnImprimirClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

// Members are destroyed before the base class deletes child widgets, so without this delete
// SQLDados would be gone while the grid still existed. Deleting a child also takes it off its
// parent's list, so it is not deleted twice.
TfrmRelatorioEtiquetaEnderecamento::~TfrmRelatorioEtiquetaEnderecamento()
{
    // The grid asks its model while it goes; the rows go after it.
    delete dbgrdDados;
}

// Runs at each show, not just the first, so values typed but not saved give way to the stored ones
// when the form is shown again. The height is stored as a whole number, the other three as
// decimals.
void TfrmRelatorioEtiquetaEnderecamento::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    crrncedtMargemSuperior->setValue(Configuracao::decimal(Chave::EtiquetaMargemSuperior));
    crrncedtMargemEsquerda->setValue(Configuracao::decimal(Chave::EtiquetaMargemEsquerda));
    crrncedtAlturaEtiqueta->setValue(double(Configuracao::inteiro(Chave::EtiquetaAltura)));
    crrncedtColuna->setValue(Configuracao::decimal(Chave::EtiquetaColuna));
}

// Reads cells by row number through a const reference instead of walking the dataset, so building
// the list does not rely on the current row. An empty dataset gives an empty list.
QList<etiquetas::Endereco> TfrmRelatorioEtiquetaEnderecamento::enderecos() const
{
    QList<etiquetas::Endereco> lista;
    const ds::ClientDataSet &dados = *SQLDados;
    const auto campo = [&](int linha, const char *nome) {
        return dados.valueAt(linha, dados.fieldByName(QLatin1String(nome)).index()).toString();
    };
    for (int linha = 0; linha < dados.recordCount(); ++linha)
        lista.append({campo(linha, "NOME_CLI"), campo(linha, "ENDERE_CLI"), campo(linha, "BAIRRO_CLI"),
                      campo(linha, "CEP_CLI"), campo(linha, "CIDADE_CLI"), campo(linha, "ESTADO_CLI")});
    return lista;
}

// Appends one row, fills it and posts it. Nothing compares it with the rows already there, so
// adding the same address twice gives two rows and two entries for the report.
void TfrmRelatorioEtiquetaEnderecamento::adicionar(const etiquetas::Endereco &e)
{
    ds::ClientDataSet &dados = *SQLDados;
    dados.append();
    const auto gravar = [&](const char *nome, const QString &valor) {
        ds::Field &campo = dados.fieldByName(QLatin1String(nome));
        // Text longer than the column is cut, not refused: with a size of 50, a name of 80
        // characters keeps its first 50. A size of 0 means the field states no limit, and the text
        // goes in whole.
        campo.setValue(campo.size() > 0 ? valor.left(campo.size()) : valor);
    };
    gravar("NOME_CLI", e.nome);
    gravar("ENDERE_CLI", e.endereco);
    gravar("BAIRRO_CLI", e.bairro);
    gravar("CEP_CLI", e.cep);
    gravar("CIDADE_CLI", e.cidade);
    gravar("ESTADO_CLI", e.uf);
    dados.post();
}

// A blank code stops before consultar is called, and a failed look-up or a missing record leaves
// both the list and the typed code as they were. The fields are cleared only after the row is in,
// with the focus back on the code for the next client.
void TfrmRelatorioEtiquetaEnderecamento::btbtnAdicionaClienteClick()
{
    cadastro::CampoPesquisa &campo = *cmbedtCodigoCliente;
    if (campo.codigo->isBlank() || !campo.consultar())
        return;
    // The record of this code, whatever another look-up read meanwhile.
    const auto conjunto = etiquetas::Conjunto(std::max(0, rdgrpEnderecoUsado->checkedId()));
    const std::optional<etiquetas::Endereco> achado =
        lerEndereco(QStringLiteral("CLIENTE"), QStringLiteral("CODIGO_CLI"), QStringLiteral("NOME_CLI"),
                    etiquetas::colunasCliente(conjunto), campo.codigo->text());
    if (!achado)
        return;
    adicionar(*achado);
    campo.codigo->clear();
    campo.descricao->clear();
    campo.codigo->setFocus();
}

// Takes the same steps as for a client, but with a single set of address columns, so the choice of
// address kind has no effect here.
void TfrmRelatorioEtiquetaEnderecamento::btbtnAdicionaFornecedorClick()
{
    cadastro::CampoPesquisa &campo = *cmbedtCodigoFornecedor;
    if (campo.codigo->isBlank() || !campo.consultar())
        return;
    const std::optional<etiquetas::Endereco> achado =
        lerEndereco(QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO_FOR"), QStringLiteral("NOME_FOR"),
                    etiquetas::colunasFornecedor(), campo.codigo->text());
    if (!achado)
        return;
    adicionar(*achado);
    campo.codigo->clear();
    campo.descricao->clear();
    campo.codigo->setFocus();
}

// Only the name is required; a name of spaces counts as empty. The other parts may be blank, and
// the district is passed as an empty string because the form has no edit for it.
void TfrmRelatorioEtiquetaEnderecamento::btbtnAdicionaAvulsoClick()
{
    if (edtNome->text().trimmed().isEmpty())
        return;
    adicionar({edtNome->text(), edtEndereco->text(), QString(), mskedtCep->text(), edtCidade->text(), edtUf->text()});
    for (QLineEdit *edit : {edtNome, edtEndereco, edtCidade, edtUf})
        edit->clear();
    mskedtCep->clear();
    edtNome->setFocus();
}

// The four values go in one call, as the text the edits show. On failure the message is displayed
// and the edits keep their content, so the user can try again.
void TfrmRelatorioEtiquetaEnderecamento::btbtnSalvaConfiguracaoClick()
{
    QString erro;
    if (!Configuracao::gravar({{Chave::EtiquetaMargemSuperior, crrncedtMargemSuperior->text()},
                               {Chave::EtiquetaMargemEsquerda, crrncedtMargemEsquerda->text()},
                               {Chave::EtiquetaAltura, crrncedtAlturaEtiqueta->text()},
                               {Chave::EtiquetaColuna, crrncedtColuna->text()}},
                              &erro))
        qel::msg::error(erro, this);
}

// With an empty list the button does nothing and shows no message. The start position travels as
// text, so 5 is passed as "5". The report object lives only for the length of this call.
void TfrmRelatorioEtiquetaEnderecamento::btbtnImprimirClick()
{
    if (SQLDados->isEmpty())
        return;
    TfrmReportEtiquetaEnderecamento relatorio(this);
    relatorio.Imprimir(enderecos(), QString::number(crrncedtInicio->value()));
}

// Handles DELETE on the grid and passes other keys and other objects on to the base class. The
// type test has to precede the cast, since only a key event may be treated as a QKeyEvent.
bool TfrmRelatorioEtiquetaEnderecamento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrdDados && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete) {
            // Only Ctrl blocks the removal, so Shift+Delete removes a row just as Delete does. The
            // test for an empty list keeps remove from being called with no row to take.
            if (!(tecla->modifiers() & Qt::ControlModifier) && !SQLDados->isEmpty())
                SQLDados->remove();
            // Returning true ends the event here, also when nothing was removed, so the grid never
            // applies its own handling of the key.
            return true; // Ctrl+Delete is swallowed
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}
