/*
 * Holds a counter sale while it is being edited: the header values, the item being entered and a
 * dataset with the lines. A sale begins through iniciar or is loaded by AbrirVenda; a product
 * lookup then fills the entry, the field exits recalculate it, and AdicionarItem checks it again
 * before it becomes a line or is merged into one. The sale's totals are summed again from the
 * lines after each change to them. Counters of lines per product, stored quantities and the last
 * stock confirmation are kept beside the dataset and must follow it.
 */
#include "sales/balcao/SessaoVenda.h"

#include "kit/documento/Leitura.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QDateTime>

namespace vendas {

namespace {

const QString kCampoProduto = QStringLiteral("ID_PRODUTO");
const QString kCampoBarras = QStringLiteral("CODIGO_EXTERNO");
const QString kCampoQuantidade = QStringLiteral("QUANTIDADE");
const QString kCampoTotal = QStringLiteral("TOTAL_UNITARIO");
const QString kCampoTipo = QStringLiteral("TIPO");

// The header columns shown as they are stored.
const ds::ColumnMap<CabecalhoVenda> &mapaCabecalho()
{
    // DATA_FINALIZADO is left out because the session keeps it as text; AbrirVenda formats it
    // after this load.
    static const auto mapa = ds::ColumnMap<CabecalhoVenda>()
        .loaded(QStringLiteral("ID_CONTROLE"), &CabecalhoVenda::NumeroVenda)
        .loaded(QStringLiteral("NOME"), &CabecalhoVenda::CriadoPor)
        .loaded(QStringLiteral("DATA"), &CabecalhoVenda::Data)
        .loaded(QStringLiteral("HORA"), &CabecalhoVenda::Hora)
        .loaded(QStringLiteral("NOME_CLI"), &CabecalhoVenda::NomeCliente)
        .loaded(QStringLiteral("STATUS"), &CabecalhoVenda::Status);
    return mapa;
}

// What an added line and a merged one both write; NOME is the join's, shown
// in the list.
struct ValoresLinha {
    // AdicionarItem fills this struct by position. The amounts share one type, so changing their
    // order here would compile and store them in the wrong columns.
    Money quantidade;
    Money valorUnitario;
    Money desconto;
    Money acrescimo;
    Money total;
    QString descricao;
    QString referencia;
    int idUsuario = 0;
    QString nomeUsuario;
};

const ds::ColumnMap<ValoresLinha> &mapaValores()
{
    // TIPO is a constant here, so a merge puts "N" back into a line that AlternarTipo had turned
    // to "S".
    static const auto mapa = ds::ColumnMap<ValoresLinha>()
        .column(kCampoQuantidade, &ValoresLinha::quantidade)
        .column(QStringLiteral("VALOR_UNITARIO"), &ValoresLinha::valorUnitario)
        .column(QStringLiteral("DESCONTO_UNITARIO"), &ValoresLinha::desconto)
        .column(QStringLiteral("ACRESCIMO_UNITARIO"), &ValoresLinha::acrescimo)
        .column(kCampoTotal, &ValoresLinha::total)
        .column(QStringLiteral("DESCRICAO_PROD"), &ValoresLinha::descricao)
        .written(kCampoTipo, [](const ValoresLinha &) { return QStringLiteral("N"); })
        .column(QStringLiteral("REFERENCIA"), &ValoresLinha::referencia)
        .column(QStringLiteral("ID_USUARIO"), &ValoresLinha::idUsuario)
        .column(QStringLiteral("NOME"), &ValoresLinha::nomeUsuario);
    return mapa;
}

// Written once, when the line is added.
struct ChaveLinha {
    // A merge does not write these, so the line keeps the barcode it was first added with.
    qint64 venda = 0;
    QString produto;
    QString codigoBarras;
};

const ds::ColumnMap<ChaveLinha> &mapaChave()
{
    static const auto mapa = ds::ColumnMap<ChaveLinha>()
        .column(QStringLiteral("ID_CONTROLE"), &ChaveLinha::venda)
        .column(kCampoProduto, &ChaveLinha::produto)
        .column(kCampoBarras, &ChaveLinha::codigoBarras);
    return mapa;
}

} // namespace

SessaoVenda::SessaoVenda(fb::Connection &conexao)
    : m_conexao(conexao)
    , m_itens(std::make_unique<ds::ClientDataSet>(conexao))
    , m_cabecalho(std::make_unique<ds::ClientDataSet>(conexao))
    , m_consulta(conexao)
{
}

// Defaulted here because unique_ptr needs the complete ClientDataSet type to destroy it.
SessaoVenda::~SessaoVenda() = default;

// Without a stored sale the text has no :ID_CONTROLE, so the parameter may be set only when
// vendaGravada is true. Sorted by code, 2 comes before 10, which plain text order would reverse,
// and "A1" comes after both. The limit of 18 digits keeps the cast within a bigint. The left join
// keeps a line whose user no longer exists.
QString SessaoVenda::sqlItens(bool porDescricao, bool vendaGravada)
{
    QString sql = QStringLiteral(
        "select I.*, P.REFERENCIA, U.NOME, P.CODIGO_EXTERNO from PRODUTO P, ITEM_VENDA I "
        "LEFT JOIN USUARIO U ON (I.ID_USUARIO = U.ID_USUARIO) where I.ID_PRODUTO = P.ID_PRODUTO AND ");
    sql += vendaGravada ? QStringLiteral("I.ID_CONTROLE = :ID_CONTROLE ") : QStringLiteral("I.ID_CONTROLE is null ");
    // Codes that are not whole numbers sort after the numbers instead of
    // stopping the query with a conversion error.
    sql += porDescricao ? QStringLiteral(" order by I.DESCRICAO_PROD")
                        : QStringLiteral(" order by IIF(I.ID_PRODUTO SIMILAR TO '[0-9]{1,18}', "
                                         "cast(I.ID_PRODUTO as bigint), null) nulls last, I.ID_PRODUTO");
    return sql;
}

// GravacaoVenda opens this same query empty to append a new header, so new and stored sales have
// the same fields. The left joins keep a sale whose user or customer is gone.
QString SessaoVenda::sqlCabecalho()
{
    // TOTAL_VENDA besides the columns shown: the closing writes it.
    return QStringLiteral(
        "select V.OBS_VENDA, V.FRETE, V.ID_CONTROLE, V.ID_USUARIO, V.DATA, V.DATA_FINALIZADO, V.DESCONTO, V.STATUS, "
        "V.HORA, V.COD_PAGAMENTO, V.TIPO_VENDA, V.CODIGO_CLI, C.NOME_CLI, V.ID_USUARIO_ALTERA, V.ID_FUNCIONARIO, "
        "U.NOME, V.VALOR_PAG1, V.VALOR_PAG2, V.COD_PAGAMENTO2, V.KM_VENDA, V.MARCA_VENDA, V.MODELO_VENDA, "
        "V.PLACA_VENDA, V.TOTAL_VENDA from VENDA V left join USUARIO U on (V.ID_USUARIO = U.ID_USUARIO) "
        "left join CLIENTE C on (V.CODIGO_CLI = C.CODIGO_CLI) where V.ID_CONTROLE = :ID_CONTROLE");
}

// When the number is not found, the entry, the lines and the totals stay as they were, but the
// header dataset has already been closed.
bool SessaoVenda::AbrirVenda(qint64 numero)
{
    ds::ClientDataSet &venda = *m_cabecalho;
    venda.close();
    venda.setSql(sqlCabecalho());
    venda.setParam(QStringLiteral("ID_CONTROLE"), numero);
    venda.open();
    if (venda.isEmpty()) {
        venda.close();
        return false;
    }
    auto campo = [&](const char *nome) -> ds::Field & { return venda.fieldByName(QLatin1String(nome)); };
    // A null id, or one without a user, gives an empty name: value(0) of an empty list is an
    // invalid QVariant, not an error.
    auto nomeUsuario = [&](const QVariant &id) {
        if (id.isNull())
            return QString();
        return documento::primeiraLinha(m_conexao, QStringLiteral("Select NOME from USUARIO where ID_USUARIO = ?"), {id})
            .value(0)
            .toString();
    };
    Entrada = EntradaItem{};
    ProdutoAtual.reset();
    Cabecalho = mapaCabecalho().load(venda);
    Cabecalho.DataFinalizado = campo("DATA_FINALIZADO").isNull()
        ? QString()
        : campo("DATA_FINALIZADO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QTime hora = Cabecalho.Hora;
    // Cuts the time to whole seconds, so 14:05:09.730 becomes 14:05:09.
    Cabecalho.Hora = hora.isValid() ? QTime(hora.hour(), hora.minute(), hora.second()) : QTime();
    IdUsuarioVenda = campo("ID_USUARIO").asInteger();
    Cabecalho.AlteradoPor = nomeUsuario(campo("ID_USUARIO_ALTERA").value());
    // This is the user working in the session now, while AlteradoPor above names the one stored in
    // the header.
    NomeUsuarioAltera = nomeUsuario(IdUsuarioAltera > 0 ? QVariant(IdUsuarioAltera) : QVariant());
    CodigoCliente = campo("CODIGO_CLI").asString();
    // The lines must be open before CalcularTotais, which sums their rows.
    AbrirItens(numero);
    CalcularTotais();
    NovaVenda = false;
    return true;
}

void SessaoVenda::LerConfiguracao()
{
    Config = ConfiguracaoVenda::ler();
    DescontoPorcentagem = Configuracao::texto(Chave::OrcamentoDescontoPorcentagem);
    AcrescimoPorcentagem = Configuracao::texto(Chave::OrcamentoAcrescimoPorcentagem);
    VendaRapida = Configuracao::texto(Chave::VendaVendaRapida);
    VendaRapidaLeitor = Configuracao::texto(Chave::VendaVendaRapidaLeitor);
    // If DADOSEMPRESA has no row the list is empty, and both settings below become empty texts.
    const QVariantList empresa =
        documento::primeiraLinha(m_conexao, QStringLiteral("Select CLIENTE_INICIO_VENDA, SENHA_ALTERA_VENDA from DADOSEMPRESA"));
    ClienteInicioVenda = empresa.value(0).toString();
    SenhaAlteraVenda = empresa.value(1).toString();
}

// AbrirItens calls this after every open, when the fields of the new query are there.
void SessaoVenda::prepararCampos()
{
    ds::ClientDataSet &itens = *m_itens;
    const QString duasCasas = QStringLiteral("#,0.00");
    itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).setDisplayFormat(duasCasas);
    itens.fieldByName(QStringLiteral("DESCONTO_UNITARIO")).setDisplayFormat(QStringLiteral(",0.00"));
    itens.fieldByName(QStringLiteral("ACRESCIMO_UNITARIO")).setDisplayFormat(duasCasas);
    itens.fieldByName(kCampoTotal).setDisplayFormat(duasCasas);
}

// Opens the lines of a stored sale, or the list for a new one when the number is null, and
// rebuilds everything derived from them: line counters, stored quantities and the stock
// confirmation. The filter and sort are dropped first, so none carries over from the previous
// list.
void SessaoVenda::AbrirItens(const QVariant &numeroVenda)
{
    ds::ClientDataSet &itens = *m_itens;
    const bool gravada = !numeroVenda.isNull();
    itens.close();
    itens.clearFilter();
    itens.setSort({});
    // The flag is negated: off sorts by description, on sorts by product code.
    itens.setSql(sqlItens(!Configuracao::flag(Chave::VendaOrdemItens), gravada));
    if (gravada)
        itens.setParam(QStringLiteral("ID_CONTROLE"), numeroVenda);
    itens.open();
    prepararCampos();
    contarLinhas();
    m_gravado.clear();
    if (gravada) {
        // Quote lines moved no stock; the others took theirs out when stored.
        const int orcamento = itens.fieldByName(QStringLiteral("ORCAMENTO")).index();
        const int produto = itens.fieldByName(kCampoProduto).index();
        const int quantidade = itens.fieldByName(kCampoQuantidade).index();
        for (int row = 0; row < itens.recordCount(); ++row) {
            if (itens.valueAt(row, orcamento).toString() == QLatin1String("S"))
                continue;
            // Several lines of one product add up: stored lines of 2 and 3 give 5, which the stock
            // rule later takes off the quantity needed.
            m_gravado[itens.valueAt(row, produto).toString()] += documento::dinheiro(itens.valueAt(row, quantidade));
        }
    }
    // A confirmation was given for the former lines and says nothing about these.
    m_estoqueConfirmadoProduto.clear();
}

void SessaoVenda::contarLinhas()
{
    m_linhasPorProduto.clear();
    const int produto = m_itens->fieldByName(kCampoProduto).index();
    for (int row = 0; row < m_itens->recordCount(); ++row)
        ++m_linhasPorProduto[m_itens->valueAt(row, produto).toString()];
    // temLinhaDoProduto compares this with the dataset's row count to see whether the counters are
    // out of date.
    m_linhasContadas = m_itens->recordCount();
}

// On success the dataset stands on the product's line, and AdicionarItem relies on that to merge
// into it. The counter is asked first, so a product without lines costs no search through the
// rows.
bool SessaoVenda::temLinhaDoProduto(const QString &produto)
{
    // Lines changed by someone else than this session: count them again.
    if (m_linhasContadas != m_itens->recordCount())
        contarLinhas();
    return m_linhasPorProduto.value(produto) > 0 && m_itens->locate(kCampoProduto, produto);
}

// Call it before the row is removed, while the product can still be read from it. Both counters go
// down together; otherwise the next lookup would count every line again.
void SessaoVenda::linhaSaiu(const QString &produto)
{
    if (--m_linhasPorProduto[produto] <= 0)
        m_linhasPorProduto.remove(produto);
    --m_linhasContadas;
}

bool SessaoVenda::temLinhas() const
{
    return m_itens->isActive() && !m_itens->isEmpty();
}

// Empties the session without starting a sale: unlike iniciar, it takes no number, date or time.
void SessaoVenda::Reiniciar()
{
    Entrada = EntradaItem{};
    Entrada.quantidade = Money(); // every edit of the form is emptied
    ProdutoAtual.reset();
    Cabecalho = CabecalhoVenda{};
    CodigoCliente.clear();
    TotalVenda = Money();
    QuantidadeItens = Money();
    AbrirItens();
    m_cabecalho->close();
    IdUsuarioVenda = 0;
    NovaVenda = true;
}

// Clears the entry for the next item but keeps the surcharge, the measures and the complement. The
// sale totals are set to zero as well, so a caller whose lines are still open must run
// CalcularTotais afterwards.
void SessaoVenda::LimparItem()
{
    EntradaItem limpa;
    limpa.acrescimo = Entrada.acrescimo;
    limpa.medida1 = Entrada.medida1;
    limpa.medida2 = Entrada.medida2;
    limpa.complemento = Entrada.complemento;
    Entrada = limpa;
    ProdutoAtual.reset();
    TotalVenda = Money();
    QuantidadeItens = Money();
    m_estoqueConfirmadoProduto.clear();
}

bool SessaoVenda::iniciar()
{
    // This number is provisional, for a sale not yet stored; GravacaoVenda replaces it with the
    // stored one after the save.
    Cabecalho.NumeroVenda = ValorGenerator(QStringLiteral("GEN_VENDA_ID"), m_conexao) + 1;
    AbrirItens();
    LimparItem();
    const QDateTime agora = QDateTime::currentDateTime();
    Cabecalho.Data = agora.date();
    Cabecalho.Hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    NovaVenda = true;
    m_cabecalho->close();
    return true;
}

bool SessaoVenda::IniciarVendaRapida()
{
    // The query only makes sure that a user exists; the sale is then assigned to the logged-in
    // user, not to the one found.
    if (documento::primeiraLinha(m_conexao, QStringLiteral("Select first 1 ID_USUARIO from USUARIO order by ID_USUARIO"))
            .isEmpty())
        return false;
    IdUsuarioVenda = IdUsuarioLogado;
    IdUsuarioAltera = IdUsuarioLogado;
    Cabecalho.CriadoPor = NomeUsuarioLogado;
    NomeUsuarioAltera = NomeUsuarioLogado;
    return iniciar();
}

// The users are set only after the text has parsed and the user has been found, so a false return
// leaves them unchanged.
bool SessaoVenda::IniciarVendaComSenha(const QString &idUsuarioLiberado)
{
    bool numero = false;
    const int id = idUsuarioLiberado.trimmed().toInt(&numero);
    if (!numero)
        return false;
    const QVariantList usuario = documento::primeiraLinha(
        m_conexao, QStringLiteral("Select ID_USUARIO, NOME from USUARIO where ID_USUARIO = ?"), {id});
    if (usuario.isEmpty())
        return false;
    IdUsuarioVenda = usuario.at(0).toInt();
    IdUsuarioAltera = IdUsuarioVenda;
    Cabecalho.CriadoPor = usuario.at(1).toString();
    Cabecalho.AlteradoPor = Cabecalho.CriadoPor;
    NomeUsuarioAltera = Cabecalho.CriadoPor;
    return iniciar();
}

// Looks the text up and copies one product into the entry. When several match, the entry and
// ProdutoAtual stay untouched, leaving the choice to the caller.
ResultadoConsulta SessaoVenda::ConsultarProduto(const QString &texto)
{
    const RespostaConsulta resposta = m_consulta.consultar(texto);
    switch (resposta.resultado) {
    case ResultadoConsulta::Encontrado:
    case ResultadoConsulta::UmPorDescricao: {
        const ProdutoVenda &p = resposta.produto;
        ProdutoAtual = p;
        Entrada.produto = p.id;
        Entrada.referencia = p.referencia;
        Entrada.codigoBarras = p.codigoBarras;
        Entrada.descricao = p.descricao;
        Entrada.complemento = p.observacao;
        Entrada.disponivel = p.estoqueContabil;
        Entrada.precoBase1 = Entrada.preco1 = p.preco1;
        Entrada.precoBase2 = Entrada.preco2 = p.preco2;
        // A new lookup needs a new answer, even for the same product.
        m_estoqueConfirmadoProduto.clear();
        break;
    }
    case ResultadoConsulta::Nenhum:
        // Without ProdutoAtual, AdicionarItem refuses the entry and SairQuantidade skips the stock
        // rule. The message stands in the description field.
        ProdutoAtual.reset();
        Entrada.produto.clear();
        Entrada.referencia.clear();
        Entrada.codigoBarras.clear();
        Entrada.complemento.clear();
        Entrada.descricao = QString::fromUtf8(kProdutoNaoEncontrado);
        Entrada.precoBase1 = Entrada.preco1 = Money();
        Entrada.precoBase2 = Entrada.preco2 = Money();
        Entrada.disponivel = Money();
        Entrada.totalItem = Money();
        Entrada.quantidade = Money::fromWhole(1);
        break;
    case ResultadoConsulta::Varios:
        break;
    }
    return resposta.resultado;
}

// Reads by row index and so leaves the current line where it is.
Money SessaoVenda::quantidadeNasLinhas(const QString &produto) const
{
    Money soma;
    if (!m_itens->isActive())
        return soma;
    const int campoProduto = m_itens->fieldByName(kCampoProduto).index();
    const int campoQuantidade = m_itens->fieldByName(kCampoQuantidade).index();
    for (int row = 0; row < m_itens->recordCount(); ++row)
        if (m_itens->valueAt(row, campoProduto).toString() == produto)
            soma += documento::dinheiro(m_itens->valueAt(row, campoQuantidade));
    return soma;
}

Money SessaoVenda::quantidadeNecessaria() const
{
    const QString produto = Entrada.produto.trimmed();
    // What the sale takes beyond its stored lines. With 3 stored, the same 3 still on screen and 2
    // being entered, it is 2 + 3 - 3 = 2.
    return Entrada.quantidade + quantidadeNasLinhas(produto) - QuantidadeGravada(produto);
}

// perguntar is called only when the rule asks for it. A refused quantity goes through
// recusarQuantidade, and the item is not recalculated here.
SaidaQuantidade SessaoVenda::SairQuantidade(const Pergunta &perguntar)
{
    // Without a product there is no stock to hold the quantity against.
    if (!ProdutoAtual) {
        CalcularItem();
        return SaidaQuantidade::Aceita;
    }
    const Money necessaria = quantidadeNecessaria();
    switch (regraEstoque(Entrada.quantidade, necessaria, Entrada.disponivel, Config)) {
    case RegraEstoque::Recusada:
        recusarQuantidade(Entrada);
        return SaidaQuantidade::Bloqueada;
    case RegraEstoque::Perguntar:
        if (!perguntar(QString::fromUtf8(kPerguntaEstoque))) {
            recusarQuantidade(Entrada);
            return SaidaQuantidade::Recusada;
        }
        // The product and the quantity are kept, so that AdicionarItem does not ask the same
        // question again.
        m_estoqueConfirmadoProduto = Entrada.produto.trimmed();
        m_estoqueConfirmado = necessaria;
        break;
    case RegraEstoque::Aceita:
        break;
    }
    CalcularItem();
    return SaidaQuantidade::Aceita;
}

void SessaoVenda::SairMedida()
{
    if (aplicarMedidas(Entrada))
        CalcularItem();
}

void SessaoVenda::SairTotal()
{
    // No CalcularItem follows, unlike the other exits that change an amount: here the typed total
    // is the starting point.
    aplicarTotal(Entrada, Config);
}

void SessaoVenda::EscolherPreco(bool preco2)
{
    Entrada.usaPreco2 = preco2;
    CalcularItem();
}

bool SessaoVenda::SairDesconto()
{
    // Without a product the maximum passed on is zero. If the discount is refused, the entry is
    // not recalculated.
    const Money maximo = ProdutoAtual ? ProdutoAtual->descontoMaximo : Money();
    if (!descontoPermitido(Entrada, maximo, Config))
        return false;
    CalcularItem(UltimoAjuste::Desconto);
    return true;
}

void SessaoVenda::SairAcrescimo()
{
    CalcularItem(UltimoAjuste::Acrescimo);
}

void SessaoVenda::CalcularItem(UltimoAjuste ultimo)
{
    // The qualifier is needed: inside the class the plain name finds this member and not the free
    // function.
    vendas::CalcularItem(Entrada, Config, ultimo);
}

// Checks first and changes lines last: valid entry, discount limit, open sale, range of the
// totals, stock, and then merge or append. Each refusal returns before a line is touched.
ResultadoAdicao SessaoVenda::AdicionarItem(const Pergunta &perguntar)
{
    const QString produto = Entrada.produto.trimmed();
    // The id comparison catches a code that was changed after the lookup, when ProdutoAtual still
    // describes the former product.
    if (!entradaValida(Entrada, Config) || !ProdutoAtual || ProdutoAtual->id != produto)
        return ResultadoAdicao::DadosInvalidos;
    if (!descontoPermitido(Entrada, ProdutoAtual->descontoMaximo, Config))
        return ResultadoAdicao::DescontoAcimaDoMaximo;
    if (!m_itens->isActive())
        return ResultadoAdicao::SemVenda;
    CalcularItem();
    // A line or a sale total the program cannot keep is never added, merged or not.
    if (!Money::checkedSum(TotalVenda, Entrada.totalItem) || !Money::checkedSum(QuantidadeItens, Entrada.quantidade)) {
        // Only a line total that is itself out of range is cleared. When just the sum with the
        // sale is too large, the item's total stays.
        if (!Entrada.totalItem.inRange())
            Entrada.totalItem = Money();
        return ResultadoAdicao::ValorMuitoGrande;
    }

    // The stock rule again, unless the user already let this quantity go.
    const bool regras = !Config.vendaRapida && (Config.bloqueiaEstoque || Config.avisaEstoqueNegativo);
    // With the rules off the quantity is not worked out, which saves going through the lines.
    const Money necessaria = regras ? quantidadeNecessaria() : Money();
    // A confirmation for 5 covers a need of 4 or 5; at 6, or for another product, the rule runs
    // again.
    const bool confirmada = m_estoqueConfirmadoProduto == produto && necessaria <= m_estoqueConfirmado;
    if (regras && !confirmada) {
        switch (regraEstoque(Entrada.quantidade, necessaria, Entrada.disponivel, Config)) {
        case RegraEstoque::Recusada:
            recusarQuantidade(Entrada);
            return ResultadoAdicao::EstoqueBloqueado;
        case RegraEstoque::Perguntar:
            if (!perguntar(QString::fromUtf8(kPerguntaEstoque))) {
                recusarQuantidade(Entrada);
                return ResultadoAdicao::EstoqueRecusado;
            }
            break;
        case RegraEstoque::Aceita:
            break;
        }
    }

    ds::ClientDataSet &itens = *m_itens;
    // This refers to the value inside ProdutoAtual, which LimparItem resets, so it must not be
    // used after that call.
    const ProdutoVenda &p = *ProdutoAtual;
    ResultadoAdicao resultado = ResultadoAdicao::Adicionado;
    if (temLinhaDoProduto(produto)) {
        if (!perguntar(QString::fromUtf8(kPerguntaMesclar))) {
            // Declining the merge does not add a second line: the code below still clears the
            // entry, and the item is dropped.
            resultado = ResultadoAdicao::NaoMesclado;
        } else {
            ValoresLinha v = mapaValores().load(itens);
            v.quantidade += Entrada.quantidade;
            v.total += Entrada.totalItem;
            v.desconto += Entrada.desconto;
            v.acrescimo += Entrada.acrescimo;
            // The unit price becomes an average: 2 for 20.00 plus 1 for 13.00 gives 33.00 / 3 =
            // 11.00.
            v.valorUnitario = Money::quotient(v.total, v.quantidade);
            v.descricao = descricaoLinha(p, Entrada.medida1, Entrada.medida2, true);
            v.referencia = Entrada.referencia;
            v.idUsuario = IdUsuarioAltera;
            v.nomeUsuario = NomeUsuarioAltera;
            mapaValores().write(v, itens);
            itens.post();
            resultado = ResultadoAdicao::Mesclado;
        }
    } else {
        itens.append();
        mapaChave().write({Cabecalho.NumeroVenda, produto, Entrada.codigoBarras}, itens);
        mapaValores().write({Entrada.quantidade, Entrada.precoSelecionado(), Entrada.desconto, Entrada.acrescimo,
                             Entrada.totalItem, descricaoLinha(p, Entrada.medida1, Entrada.medida2, false),
                             Entrada.referencia, IdUsuarioAltera, NomeUsuarioAltera},
                            itens);
        itens.post();
        // The counters follow the new row by hand, so the next temLinhaDoProduto need not count
        // again. A merge adds no row and leaves them alone.
        ++m_linhasPorProduto[produto];
        ++m_linhasContadas;
    }
    // Order matters: LimparItem sets the sale totals to zero and CalcularTotais then restores them
    // from the lines.
    LimparItem();
    CalcularTotais();
    return resultado;
}

bool SessaoVenda::ExcluirLinhaAtual()
{
    if (!temLinhas())
        return false;
    linhaSaiu(m_itens->fieldByName(kCampoProduto).asString());
    m_itens->remove();
    CalcularTotais();
    return true;
}

// Starts from zero each time, so calling it again does no harm. With the lines closed, both totals
// stay at zero.
void SessaoVenda::CalcularTotais()
{
    TotalVenda = Money();
    QuantidadeItens = Money();
    if (!m_itens->isActive())
        return;
    const int total = m_itens->fieldByName(kCampoTotal).index();
    const int quantidade = m_itens->fieldByName(kCampoQuantidade).index();
    for (int row = 0; row < m_itens->recordCount(); ++row) {
        TotalVenda += documento::dinheiro(m_itens->valueAt(row, total));
        QuantidadeItens += documento::dinheiro(m_itens->valueAt(row, quantidade));
    }
}

// Each line is switched on its own, so a mix of "S" and "N" is swapped, not made equal.
void SessaoVenda::AlternarTipo()
{
    if (!temLinhas())
        return;
    ds::ClientDataSet &itens = *m_itens;
    // The loop moves the current record, so its position is kept here and restored at the end.
    // Record numbers start at 1.
    const int atual = itens.recNo();
    ds::Field &tipo = itens.fieldByName(kCampoTipo);
    for (int recNo = 1; recNo <= itens.recordCount(); ++recNo) {
        itens.setRecNo(recNo);
        tipo.setValue(tipo.asString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
        itens.post();
    }
    itens.setRecNo(atual);
}

bool SessaoVenda::LocalizarLinha(const QString &codigo)
{
    if (!temLinhas() || codigo.isEmpty())
        return false;
    // The product code is tried first; the barcode counts only when no line has that code.
    return m_itens->locate(kCampoProduto, codigo) || m_itens->locate(kCampoBarras, codigo);
}

Money SessaoVenda::QuantidadeLinhaAtual() const
{
    return temLinhas() ? m_itens->fieldByName(kCampoQuantidade).asMoney() : Money();
}

ResultadoRemocao SessaoVenda::RemoverDaLinhaAtual(Money quantidade)
{
    if (!temLinhas())
        return ResultadoRemocao::SemLinha;
    ds::ClientDataSet &itens = *m_itens;
    const Money naLinha = QuantidadeLinhaAtual();
    if (quantidade <= Money() || quantidade > naLinha)
        return ResultadoRemocao::QuantidadeInvalida;
    // Removing the full quantity deletes the line, so no line of quantity zero is left behind.
    if (quantidade == naLinha) {
        linhaSaiu(itens.fieldByName(kCampoProduto).asString());
        itens.remove();
        CalcularTotais();
        return ResultadoRemocao::Excluida;
    }
    ds::Field &total = itens.fieldByName(kCampoTotal);
    // totalRestante is given the quantity from before the removal; naLinha is a copy and does not
    // change with the field. The row stays, so the line counters need no update.
    total.setValue(totalRestante(total.asMoney(), naLinha, quantidade));
    itens.fieldByName(kCampoQuantidade).setValue(naLinha - quantidade);
    itens.post();
    CalcularTotais();
    return ResultadoRemocao::Reduzida;
}

} // namespace vendas
