#include "master/untCadastroProduto.h"

#include "kit/acesso/UsuarioLogado.h"

#include "data/untDados.h"
#include "kit/dialogs/untVisualizadorImagem.h"
#include "master/ProdutoRules.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <exception>

namespace produto = cadastros::produto;

namespace {

constexpr char kMsgProdutoCadastrado[] = "Produto já está cadastrado! Tecle <ENTER>.";
constexpr char kMsgFotoInvalida[] = "Arquivo de imagem inválido! Escolha uma foto JPEG.";
constexpr char kMsgFotoNaoGravada[] = "Não foi possível gravar a foto do produto! Escolha outra imagem.";

constexpr char kFormatoValor[] = ",0.00##"; // four decimals kept, two always shown
constexpr char kFormatoPercentual[] = "% ,0.00##";
constexpr char kFormatoQuantidade[] = ",0.000";

// A read-only edit looks like the window behind it, as the old form showed
// the balances it would not write.
void somenteLeitura(QLineEdit *edit, bool somente)
{
    edit->setReadOnly(somente);
    edit->setFocusPolicy(somente ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette cores = edit->palette();
    const QPalette padrao = QApplication::palette(edit);
    cores.setColor(QPalette::Base, somente ? padrao.color(QPalette::Window) : padrao.color(QPalette::Base));
    edit->setPalette(cores);
}

} // namespace

TfrmCadastroProduto::TfrmCadastroProduto(QWidget *parent)
    : CadastroBase({search::Entidade::Produto, QStringLiteral("Cadastro de Produtos"), cadastro::CodigoCadastro::Nenhum},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroProduto"));
    using cadastro::TipoCampo;
    using search::Entidade;

    edtCodigoProduto = maiusculas(QStringLiteral("edtCodigoProduto"), QStringLiteral("ID_PRODUTO"),
                                  QStringLiteral("&Código"));
    edtCodigoExterno = maiusculas(QStringLiteral("edtCodigoExterno"), QStringLiteral("CODIGO_EXTERNO"),
                                  QStringLiteral("Código de &Barras"));
    edtReferencia = maiusculas(QStringLiteral("edtReferencia"), QStringLiteral("REFERENCIA"),
                               QStringLiteral("&Referência"), 2);
    dtedtDataCadastro = data(QStringLiteral("dtedtDataCadastro"), QStringLiteral("DATA_CADASTRO"),
                             QStringLiteral("Data Cadas&tro"));
    novaLinha();
    edtDescricaoProduto = maiusculas(QStringLiteral("edtDescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"),
                                     QStringLiteral("&Descrição do Produto"), 3);
    edtAbreviada = maiusculas(QStringLiteral("edtAbreviada"), QStringLiteral("DESCRICAO_RESUMIDA"),
                              QStringLiteral("Descrição &Abreviada"), 2);
    novaLinha();
    grupo = pesquisa(Entidade::Grupo, QStringLiteral("cmbedtCodigoGrupo"), QStringLiteral("COD_GRUPO"),
                     QStringLiteral("Cód. &Grupo"), QStringLiteral("edtDescricaoGrupo"), QString(), 2,
                     search::Perfil::GrupoDoProduto);
    cmbedtCodigoGrupo = grupo->codigo;
    edtDescricaoGrupo = grupo->descricao;
    cmbbxUnidade = combo(QStringLiteral("cmbbxUnidade"), QStringLiteral("COD_UNIDADE"), QStringLiteral("&Unidade"),
                         cadastro::FonteLista{QStringLiteral("select COD_UNIDADE from UNIDADE order by COD_UNIDADE"),
                                              QStringLiteral("COD_UNIDADE"), QStringLiteral("COD_UNIDADE"), {}});
    cmbbxUnidade->setLineEdit(new qel::UpperCaseEdit(cmbbxUnidade)); // a typed unit is taken as it is
    edtEmbalagem = maiusculas(QStringLiteral("edtEmbalagem"), QStringLiteral("EMBALAGEM"), QStringLiteral("&Embalagem"));
    novaLinha();
    fornecedor = pesquisa(Entidade::Fornecedor, QStringLiteral("cmbedtCodigoFornecedor"), QStringLiteral("CODIGO_FOR"),
                          QStringLiteral("Códig&o"), QStringLiteral("edtNomeFornecedor"),
                          QStringLiteral("Nome do Fornecedor"), 2, search::Perfil::FornecedorDoProduto);
    cmbedtCodigoFornecedor = fornecedor->codigo;
    edtNomeFornecedor = fornecedor->descricao;
    edtMarca = maiusculas(QStringLiteral("edtMarca"), QStringLiteral("MARCA_PRODUTO"), QStringLiteral("&Marca"));
    edtLocacao = maiusculas(QStringLiteral("edtLocacao"), QStringLiteral("LOCACAO"), QStringLiteral("&Locação"));
    novaLinha();

    iniciarGrupo(QStringLiteral("Preços"), 2, QStringLiteral("grpbxPrecos"));
    crrncedtPrecoCusto = valor(QStringLiteral("crrncedtPrecoCusto"), QStringLiteral("PRECO_CUSTO"),
                               QStringLiteral("Preço de Cu&sto"), QLatin1String(kFormatoValor));
    crrncedtMargemLucro = valor(QStringLiteral("crrncedtMargemLucro"), QStringLiteral("MARGEM_LUCRO"),
                                QStringLiteral("Margem Lucro"), QLatin1String(kFormatoPercentual));
    novaLinha();
    crrncedtPrecoVista = valor(QStringLiteral("crrncedtPrecoVista"), QStringLiteral("PRECO_VENDA"),
                               QStringLiteral("Pr Venda &1"), QLatin1String(kFormatoValor));
    crrncedtPrecoPrazo = valor(QStringLiteral("crrncedtPrecoPrazo"), QStringLiteral("PRECO_VENDA1"),
                               QStringLiteral("Pr Venda &2"), QLatin1String(kFormatoValor));
    novaLinha();
    crrncedtDesconto = valor(QStringLiteral("crrncedtDesconto"), QStringLiteral("DESCONTO_MAXIMO"),
                             QStringLiteral("Desc. Má&ximo"), QLatin1String(kFormatoPercentual));
    terminarGrupo();

    iniciarGrupo(QStringLiteral("Estoque"), 2, QStringLiteral("grpbxEstoque"));
    // The balances are never written by their lines: aoGravar decides.
    crrncedtEstoqueContabil = quantidade(QStringLiteral("crrncedtEstoqueContabil"), QStringLiteral("ESTOQUE_CONTABIL"),
                                         QStringLiteral("Esto&que"), cadastro::Escrita::SomenteExibe);
    crrncedtEstoqueFisico = quantidade(QStringLiteral("crrncedtEstoqueFisico"), QStringLiteral("ESTOQUE_FISICO"),
                                       QStringLiteral("Estoque Físico"), cadastro::Escrita::SomenteExibe);
    lblEstoqueFisico = findChild<QLabel *>(QStringLiteral("lblEstoqueFisico"));
    novaLinha();
    crrncedtEstoqueMinimo = quantidade(QStringLiteral("crrncedtEstoqueMinimo"), QStringLiteral("ESTOQUE_MINIMO"),
                                       QStringLiteral("Estoque Mín&imo"));
    crrncedtPeso = quantidade(QStringLiteral("crrncedtPeso"), QStringLiteral("PESO_PRODUTO"), QStringLiteral("&Peso"));
    layoutAtual().grid()->setRowStretch(layoutAtual().grid()->rowCount(), 1); // the fields at the top of the box
    terminarGrupo();
    // Shown by Ctrl+E.
    lblEstoqueFisico->hide();
    crrncedtEstoqueFisico->hide();
    somenteLeitura(crrncedtEstoqueContabil, true);

    iniciarGrupo(QStringLiteral("Imagem do Produto"), 1, QStringLiteral("grpbxImagem"));
    imgFoto = new QLabel(layoutAtual().container());
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(180, 135);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setFrameShape(QFrame::StyledPanel);
    colocar(imgFoto, {});
    novaLinha();
    btbtnAdicionaFoto = new QPushButton(QStringLiteral("Adicionar Foto"), layoutAtual().container());
    btbtnAdicionaFoto->setObjectName(QStringLiteral("btbtnAdicionaFoto"));
    btbtnAdicionaFoto->setIcon(QIcon::fromTheme(QStringLiteral("insert-image")));
    btbtnAdicionaFoto->setAutoDefault(false);
    colocar(btbtnAdicionaFoto, {});
    terminarGrupo();
    novaLinha();

    chckbxAtivo = marca(QStringLiteral("chckbxAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Liberado para &venda ?"));
    chckbxAtivo->setChecked(true);
    chckbxGeraComp = marca(QStringLiteral("chckbxGeraComp"), QStringLiteral("GERA_COMPROVANTE"),
                           QStringLiteral("Gerar Comprovante ?"));
    chckbxLavavel = marca(QStringLiteral("chckbxLavavel"), QStringLiteral("LAVAVEL"), QStringLiteral("Lavável ?"),
                          QStringLiteral("SIM"), QStringLiteral("NAO"));
    novaLinha();
    mmObs = memo(QStringLiteral("mmObs"), QStringLiteral("OBS_PRODUTO"), QStringLiteral("I&nformações Complementares"), 5);

    // The missing field is named and gets the focus: sent to the product code
    // whatever was missing, the user saw nothing happen.
    const std::pair<QWidget *, const char *> obrigatorios[] = {
        {cmbedtCodigoGrupo, "Cód. Grupo"}, {edtDescricaoProduto, "Descrição"}, {edtCodigoProduto, "Código"},
        {cmbbxUnidade, "Unidade"}, {cmbedtCodigoFornecedor, "Fornecedor"}};
    for (const auto &[campo, nome] : obrigatorios)
        obrigatorio(campo, campo, QStringLiteral("Informe o campo %1! Tecle <ENTER>.").arg(QString::fromUtf8(nome)));

    grupo->focoEncontrado = cmbbxUnidade;
    fornecedor->consulta.naoEncontrado = QStringLiteral("Fornecedor não encontrado! Verifique.");
    fornecedor->enterPesquisa = true;
    fornecedor->limparAoSair = true;

    escolherArquivoFoto = [](QWidget *pai, const QString &filtros) {
        return QFileDialog::getOpenFileName(pai, QString(), QString(), filtros);
    };

    connect(edtDescricaoProduto, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (incluindo())
            edtAbreviada->setText(produto::descricaoResumida(texto));
    });
    connect(btbtnAdicionaFoto, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionaFotoClick(); }));
}

const QString &TfrmCadastroProduto::filtrosFoto()
{
    static const QString filtros = QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");
    return filtros;
}

qel::CurrencyEdit *TfrmCadastroProduto::quantidade(const QString &nome, const QString &coluna, const QString &rotulo,
                                                   cadastro::Escrita escrita)
{
    qel::CurrencyEdit *edit = layoutAtual().currency(nome, QLatin1String(kFormatoQuantidade));
    vincular(edit, coluna, cadastro::TipoCampo::Quantidade, rotulo, escrita);
    return edit;
}

bool TfrmCadastroProduto::incluindo() const
{
    return btbtnIncluir->text().trimmed() == QLatin1String(search::kIncluir);
}

bool TfrmCadastroProduto::salva() const
{
    const QString acao = btbtnIncluir->text().trimmed();
    return acao == QLatin1String(search::kIncluir) || acao == QLatin1String(search::kAlterar);
}

bool TfrmCadastroProduto::contabilEditavel() const
{
    return !crrncedtEstoqueContabil->isReadOnly();
}

bool TfrmCadastroProduto::fisicoVisivel() const
{
    return !crrncedtEstoqueFisico->isHidden();
}

// ---------------------------------------------------------------- opening and loading

void TfrmCadastroProduto::aoAbrir()
{
    m_fotoEscolhida = false;
    m_jpeg.clear();
    mostrarFoto(QImage());
    somenteLeitura(crrncedtEstoqueContabil, !Configuracao::flag(Chave::EstoqueAlteraEstoque));
    dtedtDataCadastro->setDate(QDate::currentDate());
}

void TfrmCadastroProduto::aoCarregar()
{
    CarregaFoto(cadeia(), QStringLiteral("IMAGEM"));
}

void TfrmCadastroProduto::CarregaFoto(const ds::ClientDataSet &dataSet, const QString &coluna)
{
    m_foto = produto::lerFoto(dataSet.fieldByName(coluna).asBytes());
    mostrarFoto(m_foto);
}

void TfrmCadastroProduto::mostrarFoto(const QImage &foto)
{
    if (foto.isNull()) {
        imgFoto->clear();
        return;
    }
    // Centred; a picture larger than the box is shown whole, made smaller.
    QPixmap imagem = QPixmap::fromImage(foto);
    if (imagem.width() > imgFoto->width() || imagem.height() > imgFoto->height())
        imagem = imagem.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgFoto->setPixmap(imagem);
}

// ---------------------------------------------------------------- the fields' rules

void TfrmCadastroProduto::edtCodigoProdutoExit()
{
    if (!salva())
        return;
    const bool incluir = incluindo();
    if (incluir && AllTrim(edtCodigoProduto->text()).isEmpty())
        edtCodigoProduto->setText(produto::ProximoCodigo(*Dados));
    const QString codigo = edtCodigoProduto->text();
    if (AllTrim(codigo).isEmpty())
        return;
    if (!incluir) {
        // A stored product keeps its own code without a check.
        ds::ClientDataSet &dataSet = cadeia();
        if (!dataSet.isActive() || dataSet.isEmpty()
            || dataSet.fieldByName(QStringLiteral("ID_PRODUTO")).asString() == codigo)
            return;
    }
    bool cadastrado = false;
    try {
        cadastrado = produto::codigoCadastrado(*Dados, codigo);
    } catch (const std::exception &) {
        return; // the server's key check on saving still stands
    }
    if (!cadastrado)
        return;
    qel::msg::error(QString::fromUtf8(kMsgProdutoCadastrado), this);
    edtCodigoProduto->clear();
    edtCodigoProduto->setFocus();
}

void TfrmCadastroProduto::edtCodigoExternoExit()
{
    if (!salva())
        return; // looking at a product or deleting it builds nothing
    if (!AllTrim(edtCodigoExterno->text()).isEmpty())
        return; // a typed bar code is the user's
    const QString prefixo = acesso::usuarioLogado().inicioBarra;
    const produto::CodigoBarras barras = produto::codigoBarras(prefixo, edtCodigoProduto->text());
    switch (barras.resultado) {
    case produto::CodigoBarras::Resultado::Gerado:
        edtCodigoExterno->setText(barras.codigo);
        break;
    case produto::CodigoBarras::Resultado::NaoGerado:
        qel::msg::plain(QString::fromUtf8(produto::kMsgCodigoBarrasNaoGerado), this);
        break;
    case produto::CodigoBarras::Resultado::SemPrefixo:
        break;
    }
}

void TfrmCadastroProduto::crrncedtMargemLucroExit()
{
    if (!crrncedtMargemLucro->hasValidText() || !crrncedtPrecoCusto->hasValidText())
        return;
    if (crrncedtMargemLucro->value() > qel::Money())
        crrncedtPrecoVista->setValue(produto::precoPelaMargem(crrncedtPrecoCusto->value(), crrncedtMargemLucro->value()));
}

void TfrmCadastroProduto::crrncedtPrecoVistaExit()
{
    if (!crrncedtPrecoVista->hasValidText() || !crrncedtPrecoCusto->hasValidText())
        return;
    if (const auto margem = produto::margemPeloPreco(crrncedtPrecoCusto->value(), crrncedtPrecoVista->value()))
        crrncedtMargemLucro->setValue(*margem);
}

void TfrmCadastroProduto::alternarEstoqueFisico()
{
    const bool mostrar = crrncedtEstoqueFisico->isHidden();
    lblEstoqueFisico->setVisible(mostrar);
    crrncedtEstoqueFisico->setVisible(mostrar);
}

// ---------------------------------------------------------------- the picture

void TfrmCadastroProduto::btbtnAdicionaFotoClick()
{
    const QString arquivo = escolherArquivoFoto ? escolherArquivoFoto(this, filtrosFoto()) : QString();
    if (arquivo.isEmpty())
        return;
    // Decoded now: a file that holds no picture is refused here, never
    // stored as a picture that is not there.
    const QImage foto = produto::lerFotoArquivo(arquivo);
    if (foto.isNull()) {
        qel::msg::plain(QString::fromUtf8(kMsgFotoInvalida), this);
        return;
    }
    m_foto = foto;
    m_fotoEscolhida = true;
    mostrarFoto(m_foto);
}

void TfrmCadastroProduto::imgFotoDblClick()
{
    qel::runModal<TfrmVisualizadorImagem>(
        this, [this](TfrmVisualizadorImagem &visualizador) { visualizador.imgFoto->setPixmap(QPixmap::fromImage(m_foto)); });
}

// ---------------------------------------------------------------- saving

bool TfrmCadastroProduto::conferir()
{
    if (!m_fotoEscolhida)
        return true;
    m_jpeg = produto::codificarFoto(m_foto);
    if (m_jpeg.isEmpty()) {
        qel::msg::plain(QString::fromUtf8(kMsgFotoNaoGravada), this);
        return false;
    }
    return true;
}

void TfrmCadastroProduto::aoGravar(ds::ClientDataSet &dataSet)
{
    ds::Field &contabil = dataSet.fieldByName(QStringLiteral("ESTOQUE_CONTABIL"));
    ds::Field &fisico = dataSet.fieldByName(QStringLiteral("ESTOQUE_FISICO"));
    const produto::EstoquesGravados estoques = produto::estoquesGravados(incluindo(), contabilEditavel(), fisicoVisivel());
    if (estoques.zerar) {
        contabil.setValue(qel::Money());
        fisico.setValue(qel::Money());
    }
    if (estoques.contabil)
        cadastro::Campos::gravar(*campos().doControle(crrncedtEstoqueContabil), contabil);
    if (estoques.fisico)
        cadastro::Campos::gravar(*campos().doControle(crrncedtEstoqueFisico), fisico);
    // A balance the user could not edit is the database's: a sale committed
    // meanwhile must not make this save "changed by another user".
    contabil.setInUpdateCheck(estoques.contabil);
    fisico.setInUpdateCheck(estoques.fisico);

    if (m_fotoEscolhida)
        dataSet.fieldByName(QStringLiteral("IMAGEM")).setValue(m_jpeg);
}

bool TfrmCadastroProduto::eventFilter(QObject *watched, QEvent *event)
{
    // QelForm watches the whole application, so the form sees its controls'
    // events here without filters of their own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_E && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            alternarEstoqueFisico();
            return true;
        }
    } else if (qel::leavesField(event)) {
        qel::guarded([this, watched] {
            if (watched == edtCodigoProduto)
                edtCodigoProdutoExit();
            else if (watched == edtCodigoExterno)
                edtCodigoExternoExit();
            else if (watched == crrncedtMargemLucro)
                crrncedtMargemLucroExit();
            else if (watched == crrncedtPrecoVista)
                crrncedtPrecoVistaExit();
        })();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == imgFoto) {
        imgFotoDblClick();
        return true;
    }
    return CadastroBase::eventFilter(watched, event);
}
