/*
 * Loads, saves and deletes service orders in Firebird, with column maps at the top translating
 * between the form's structs and the table columns. The number held in m_numero decides whether
 * gravar inserts a new order or changes a stored one, and novo() clears it together with
 * everything remembered from loading. Loading snapshots the header row in m_lido, a save compares
 * the stored row with that snapshot inside its own transaction, and a successful save takes a
 * fresh snapshot. The steps run inside a save pass their results back through m_falha and
 * m_veiculo, which gravar copies into its result.
 */
#include "sales/os/OrdemServico.h"

#include "data/MovimentoFinanceiro.h"
#include "kit/documento/ConsultasEstoque.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/format/Latin1.h"
#include "util/untBiblioteca.h"

#include <algorithm>

using qel::Money;

namespace vendas {

namespace {

// Loading needs no write access, so its transaction is opened read-only; an update or insert run
// through it would be refused by the database.
fb::TransactionOptions somenteLeitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

// One name serves as the SQL parameter, the header field and the link between header and lines, so
// the three have to stay the same.
const QString kNumos = QStringLiteral("NUMOS");

// Blank text is stored as NULL rather than as an empty string: "  " becomes NULL and " ABC "
// becomes "ABC".
QVariant textoOuNulo(const QString &texto)
{
    const QString aparado = AllTrim(texto);
    return aparado.isEmpty() ? QVariant() : QVariant(aparado);
}

// Text may arrive from a result set as raw bytes, which are decoded as Latin-1 here; a plain
// toString() would read those bytes as UTF-8 and damage accented letters. NULL gives an empty
// string.
QString texto(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (valor.metaType().id() == QMetaType::QByteArray)
        return qel::latin1::decode(valor.toByteArray());
    return valor.toString();
}

// Nulls are settled before the values are compared: two nulls count as equal, and a null against a
// value counts as a change. Without this, conferirGravado would depend on how QVariant compares
// nulls of different types.
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    const bool nuloA = ds::isNullValue(a);
    const bool nuloB = ds::isNullValue(b);
    if (nuloA || nuloB)
        return nuloA == nuloB;
    return a == b;
}

void definir(ds::ClientDataSet &dados, const char *campo, const QVariant &valor)
{
    dados.fieldByName(QLatin1String(campo)).setValue(valor);
}

// A line as ITENSERV keeps it: texts trimmed, TOTAL the line's product.
const ds::ColumnMap<LinhaOS> &mapaLinha()
{
    const auto aparado = [](QString LinhaOS::*membro) {
        return [membro](const LinhaOS &l) { return textoOuNulo(l.*membro); };
    };
    static const auto mapa = ds::ColumnMap<LinhaOS>()
        .column(QStringLiteral("ORDEM"), &LinhaOS::ordem)
        .column(QStringLiteral("QUANT"), &LinhaOS::quant)
        .column(QStringLiteral("VALOR"), &LinhaOS::valor)
        .written(QStringLiteral("TOTAL"), [](const LinhaOS &l) { return l.nTotal(); })
        .written(QStringLiteral("SERVICO"), aparado(&LinhaOS::servico))
        .written(QStringLiteral("DESCPRODUTO"), aparado(&LinhaOS::descricao))
        .column(QStringLiteral("CUSTO_UNITARIO"), &LinhaOS::custoUnitario)
        .written(QStringLiteral("PRODUTO"), aparado(&LinhaOS::produto))
        .column(QStringLiteral("FUNCIONARIO"), &LinhaOS::funcionario)
        .column(QStringLiteral("FORNECEDOR"), &LinhaOS::fornecedor)
        .written(QStringLiteral("TIPO"), aparado(&LinhaOS::tipo))
        .written(QStringLiteral("UNIDADE"), aparado(&LinhaOS::unidade))
        .written(QStringLiteral("REFERENCIA"), aparado(&LinhaOS::referencia))
        .column(QStringLiteral("ID_USUARIO"), &LinhaOS::idUsuario)
        .column(QStringLiteral("ID_SERVICO"), &LinhaOS::idServico)
        .loaded(QStringLiteral("TOTAL"), &LinhaOS::total)
        .loaded(QStringLiteral("SERVICO"), &LinhaOS::servico)
        .loaded(QStringLiteral("DESCPRODUTO"), &LinhaOS::descricao)
        .loaded(QStringLiteral("PRODUTO"), &LinhaOS::produto)
        .loaded(QStringLiteral("TIPO"), &LinhaOS::tipo)
        .loaded(QStringLiteral("UNIDADE"), &LinhaOS::unidade)
        .loaded(QStringLiteral("REFERENCIA"), &LinhaOS::referencia);
    return mapa;
}

// The customer and the vehicle of a stored order, as its joins read them.
const ds::ColumnMap<ClienteOS> &mapaCliente()
{
    static const auto mapa = ds::ColumnMap<ClienteOS>()
        .loaded(QStringLiteral("CODIGO_CLI"), &ClienteOS::codigo)
        .loaded(QStringLiteral("NOME_CLI"), &ClienteOS::nome)
        .loaded(QStringLiteral("NOME_FAN"), &ClienteOS::fantasia)
        .loaded(QStringLiteral("TELEFO_CLI"), &ClienteOS::telefone)
        .loaded(QStringLiteral("CELULAR_CLI"), &ClienteOS::celular);
    return mapa;
}

// The COR column holds the struct's serie member. gravarVeiculo writes serie to the same column,
// so the two places have to change together.
const ds::ColumnMap<VeiculoOS> &mapaVeiculo()
{
    static const auto mapa = ds::ColumnMap<VeiculoOS>()
        .loaded(QStringLiteral("CHAVE"), &VeiculoOS::chave)
        .loaded(QStringLiteral("DESCRICAO"), &VeiculoOS::descricao)
        .loaded(QStringLiteral("MODELO"), &VeiculoOS::modelo)
        .loaded(QStringLiteral("MARCA"), &VeiculoOS::marca)
        .loaded(QStringLiteral("COR"), &VeiculoOS::serie)
        .loaded(QStringLiteral("KM"), &VeiculoOS::km);
    return mapa;
}

// The header columns the form shows and types back: texts trimmed when
// written, the travel's kilometres whole.
const ds::ColumnMap<CabecalhoOS> &mapaCabecalho()
{
    using C = CabecalhoOS;
    const auto aparado = [](QString C::*membro) { return [membro](const C &c) { return textoOuNulo(c.*membro); }; };
    static const auto mapa = ds::ColumnMap<C>()
        .written(QStringLiteral("DATAEMISSAO"),
                 [](const C &c) {
                     // Milliseconds are dropped and a missing time counts as midnight, so
                     // 14:05:09.250 is stored as 14:05:09. Without a valid date the column becomes
                     // NULL, whatever the time is.
                     const QTime &h = c.horaEmissao;
                     const QTime hora = h.isValid() ? QTime(h.hour(), h.minute(), h.second()) : QTime(0, 0);
                     return c.dataEmissao.isValid() ? QVariant(QDateTime(c.dataEmissao, hora)) : QVariant();
                 })
        .loaded(QStringLiteral("DATAENTREGA"), &C::dataEntrega)
        .column(QStringLiteral("TIPO_OS"), &C::tipoOS)
        .loaded(QStringLiteral("CLIENTE"), &C::cliente)
        .loaded(QStringLiteral("RESPONSAVEL"), &C::responsavel)
        .written(QStringLiteral("RESPONSAVEL"), aparado(&C::responsavel))
        .loaded(QStringLiteral("OBSERVACAO"), &C::observacao)
        .written(QStringLiteral("OBSERVACAO"), aparado(&C::observacao))
        .loaded(QStringLiteral("LOCOMOCAO"), &C::locomocao)
        .written(QStringLiteral("LOCOMOCAO"), aparado(&C::locomocao))
        .loaded(QStringLiteral("KM_LOCOMOCAO"), &C::kmLocomocao)
        .written(QStringLiteral("KM_LOCOMOCAO"),
                 [](const C &c) {
                     // The integer division cuts the fraction off instead of rounding, so 12.7 km
                     // is stored as 12. Clamping before the conversion to int keeps a huge typed
                     // value from overflowing it.
                     return int(std::clamp<qint64>(c.kmLocomocao.units() / Money::kScale, -2147483647, 2147483647));
                 })
        .column(QStringLiteral("VALOR_LOCOMOCAO"), &C::valorLocomocao)
        .column(QStringLiteral("DESCONTO"), &C::descontoProduto)
        .column(QStringLiteral("DESCSERV"), &C::descontoServico)
        .loaded(QStringLiteral("FECHADO"), &C::fechado);
    return mapa;
}

// These names belong to ORDESERV: SERVICO here is an amount, while the ITENSERV column of the same
// name in mapaLinha is text. gravar writes the totals through this map, and carregar does not read
// them back.
const ds::ColumnMap<TotaisOS> &mapaTotais()
{
    static const auto mapa = ds::ColumnMap<TotaisOS>()
        .column(QStringLiteral("TOTAL"), &TotaisOS::total)
        .column(QStringLiteral("SERVICO"), &TotaisOS::servicos)
        .column(QStringLiteral("TOTAL_PRODUTO"), &TotaisOS::produtos)
        .column(QStringLiteral("TERCEIRO"), &TotaisOS::terceiros);
    return mapa;
}

} // namespace

// The value is trimmed first, so a padded "N " still reads as open. An empty value, as a new
// document has, falls through to the quote text.
QString textoStatus(const QString &fechado)
{
    const QString valor = AllTrim(fechado);
    if (valor == QLatin1String(kFechadoAberto))
        return QStringLiteral("ABERTO");
    if (valor == QLatin1String(kFechadoFinalizado))
        return QStringLiteral("FINALIZADO");
    return QStringLiteral("ORÇAMENTO");
}

// Both datasets share the data module's connection, and its handlers are attached before either is
// opened. The module is held by reference and must outlive this object.
OrdemServico::OrdemServico(TDados &dados)
    : m_dados(dados)
    , m_cabecalho(dados.Conexao)
    , m_linhas(dados.Conexao)
{
    dados.ligarTratadores(m_cabecalho);
    dados.ligarTratadores(m_linhas);
}

OrdemServico::~OrdemServico() = default;

// A null number is valid here: NUMOS = NULL matches no row in SQL, so the dataset opens empty but
// with its columns known, which is what gravar needs to append a new order.
void OrdemServico::abrirCabecalho(const QVariant &numos)
{
    m_cabecalho.close();
    m_cabecalho.setSql(QStringLiteral("select * from ORDESERV where NUMOS = :NUMOS"));
    m_cabecalho.setParam(kNumos, numos);
    m_cabecalho.open();
}

// Closing the datasets also discards a header row left pending by a refused save. m_numero must be
// cleared along with the snapshot, otherwise the next save would look for a stored row to compare
// with.
void OrdemServico::novo()
{
    m_cabecalho.close();
    m_linhas.close();
    m_numero.reset();
    m_lido.clear();
    m_fechadoLido.clear();
}

std::optional<OrdemCarregada> OrdemServico::carregar(int numos, ItensOS &itens)
{
    // Customer and vehicle by outer joins: an order whose customer or vehicle
    // is gone still opens.
    fb::Transaction tx(m_dados.Conexao, somenteLeitura());
    fb::Statement juncao(tx, QStringLiteral(
                                 "select C.CODIGO_CLI, C.NOME_CLI, C.NOME_FAN, C.TELEFO_CLI, C.CELULAR_CLI, V.CHAVE, "
                                 "V.DESCRICAO, V.MODELO, V.MARCA, V.COR, V.KM from ORDESERV O "
                                 "left join CLIENTE C on C.CODIGO_CLI = O.CLIENTE "
                                 "left join VEICULO V on V.CHAVE = O.ID_VEICULO where O.NUMOS = ?"));
    juncao.setParam(0, numos);
    fb::ResultSet linha = juncao.open(tx);
    // Nothing has been touched yet at this point, so an unknown number leaves the previously
    // loaded order and the caller's lines as they were.
    if (!linha.next())
        return std::nullopt;
    OrdemCarregada o;
    o.cliente = mapaCliente().load(linha);
    o.cabecalho.veiculo = mapaVeiculo().load(linha);
    linha.close();

    abrirCabecalho(numos);
    // The header is read by a separate query from the join above, so the row can be gone by now.
    // By this point the former header has been closed, so the remaining state is reset as well.
    if (m_cabecalho.isEmpty()) {
        novo();
        return std::nullopt;
    }
    lerCabecalho();
    m_numero = numos;

    CabecalhoOS &c = o.cabecalho;
    auto campo = [this](const char *nome) { return m_cabecalho.fieldByName(QLatin1String(nome)).value(); };
    mapaCabecalho().load(m_cabecalho, c);
    c.numero = QString::number(numos);
    const QDateTime emissao = campo("DATAEMISSAO").toDateTime();
    c.dataEmissao = emissao.date();
    c.horaEmissao = emissao.isValid() ? QTime(emissao.time().hour(), emissao.time().minute(), emissao.time().second())
                                      : QTime();
    // Whatever is stored other than 1 counts as 0, so a stray 5 shows as "NÃO" and the next save
    // writes 0.
    c.tipoOS = c.tipoOS == 1 ? 1 : 0;
    c.fechado = AllTrim(c.fechado);
    c.pagamento = descricaoPagamento(m_dados, campo("PAGAMENTO"));
    c.veiculoEmpresa = descricaoVeiculoEmpresa(m_dados, campo("ID_VEICULO_EMPRESA"));
    c.funcionarioLoc = nomeFuncionario(m_dados, campo("FUNCIONARIO_LOC"));
    o.idUsuario = campo("ID_USUARIO");
    o.nomeUsuario = nomeUsuario(m_dados, o.idUsuario);
    o.nomeUsuarioAltera = nomeUsuario(m_dados, campo("ID_USUARIO_ALTERA"));

    fb::Statement consulta(tx, QStringLiteral(
                                   "select I.ORDEM, I.TIPO, I.PRODUTO, I.DESCPRODUTO, I.REFERENCIA, I.UNIDADE, I.QUANT, "
                                   "I.VALOR, I.TOTAL, I.CUSTO_UNITARIO, I.FUNCIONARIO, I.FORNECEDOR, I.SERVICO, "
                                   "I.ID_SERVICO, I.ID_USUARIO, F.NOME_FUNCIONARIO, FO.NOME_FOR, U.NOME "
                                   "from ITENSERV I left join FUNCIONARIO F on F.ID_FUNCIONARIO = I.FUNCIONARIO "
                                   "left join FORNECEDOR FO on FO.CODIGO_FOR = I.FORNECEDOR "
                                   "left join USUARIO U on U.ID_USUARIO = I.ID_USUARIO "
                                   "where I.NUMOS = ? order by I.ORDEM, I.CHAVE"));
    consulta.setParam(0, numos);
    fb::ResultSet linhas = consulta.open(tx);
    // The caller's list is emptied only once the order is known to exist and the line query has
    // opened, which keeps the promise that a missing order leaves it untouched.
    itens.limpar();
    while (linhas.next()) {
        // The positions follow the select list counted from zero: 15 is the employee's name, 16
        // the supplier's and 17 the user's. Adding a column before them shifts all three.
        auto v = [&linhas](int i) { return linhas.isNull(i) ? QVariant() : linhas.value(i); };
        LinhaOS l = mapaLinha().load(linhas);
        // A line with an employee is shown under the employee's name, even if it has a supplier
        // too; the supplier's name is used only when FUNCIONARIO is null.
        l.executante = l.funcionario.isNull() ? texto(v(16)) : texto(v(15));
        l.nomeUsuario = texto(v(17));
        itens.carregar(l);
    }
    return o;
}

// The snapshot is positional, holding one value per column in the order "select *" returns them.
// It has to be taken before gravar edits the dataset, or typed values would pass for stored ones.
void OrdemServico::lerCabecalho()
{
    m_lido.clear();
    for (int i = 0; i < m_cabecalho.fieldCount(); ++i)
        m_lido.push_back(m_cabecalho.field(i).value());
    m_fechadoLido = AllTrim(m_cabecalho.fieldByName(QStringLiteral("FECHADO")).asString());
}

// Returns true when the save may go on. A new order has no stored row to compare with and passes
// at once.
bool OrdemServico::conferirGravado(ds::UnitOfWork &unidade)
{
    if (!m_numero)
        return true;
    // The stored header, locked until the commit, must be the one loaded:
    // otherwise another workstation changed or deleted the order meanwhile.
    ds::ClientDataSet gravado(m_dados.Conexao);
    gravado.setSql(QStringLiteral("select * from ORDESERV where NUMOS = :NUMOS with lock"));
    gravado.setParam(kNumos, *m_numero);
    gravado.open(unidade.transaction());
    // An empty result means the order was deleted. A different column count also counts as a
    // change, and testing it first keeps the index into m_lido within range.
    bool igual = !gravado.isEmpty() && gravado.fieldCount() == int(m_lido.size());
    for (int i = 0; igual && i < gravado.fieldCount(); ++i)
        igual = mesmoValor(gravado.field(i).value(), m_lido[size_t(i)]);
    if (!igual)
        m_falha = ResultadoGravacaoOS::Falha::AlteradaPorOutro;
    return igual;
}

// Three cases: a numeric key updates that vehicle, no key with data filled in inserts one, and no
// key without data writes nothing. m_veiculo receives the key in the first two and stays empty in
// the last.
bool OrdemServico::gravarVeiculo(ds::UnitOfWork &unidade, const CabecalhoOS &c, int cliente)
{
    fb::Transaction &tx = unidade.transaction();
    const VeiculoOS &v = c.veiculo;
    // The order matches the six columns in both statements below. The update adds the key at
    // position 6 and the customer again at 7 for its where clause, and since CLIENTE is also set,
    // a vehicle without an owner becomes this customer's.
    const QVariantList colunas = {cliente,        textoOuNulo(v.modelo), textoOuNulo(v.descricao),
                                  textoOuNulo(v.marca), textoOuNulo(v.serie), textoOuNulo(v.km)};
    if (const std::optional<int> chave = documento::numeroInteiro(v.chave)) {
        // Only a vehicle of this customer (or of nobody) is changed: a key of
        // another customer's vehicle must not move it to this one.
        fb::Statement alterar(tx, QStringLiteral("update VEICULO set CLIENTE = ?, MODELO = ?, DESCRICAO = ?, MARCA = ?, "
                                                 "COR = ?, KM = ? where CHAVE = ? and (CLIENTE = ? or CLIENTE is null)"));
        for (int i = 0; i < colunas.size(); ++i)
            alterar.setParam(i, colunas.at(i));
        alterar.setParam(6, *chave);
        alterar.setParam(7, cliente);
        if (alterar.execute(tx) == 0) {
            m_falha = ResultadoGravacaoOS::Falha::VeiculoNaoEncontrado;
            return false;
        }
        m_veiculo = QString::number(*chave);
        return true;
    }
    if (!v.preenchido())
        return true; // no vehicle data, no vehicle row
    fb::Statement incluir(tx, QStringLiteral("insert into VEICULO (CLIENTE, MODELO, DESCRICAO, MARCA, COR, KM) "
                                             "values (?, ?, ?, ?, ?, ?) returning CHAVE"));
    for (int i = 0; i < colunas.size(); ++i)
        incluir.setParam(i, colunas.at(i));
    incluir.execute(tx);
    const int chave = incluir.value(0).toInt();
    // The header was posted with a null ID_VEICULO because the key did not exist yet. It is filled
    // in now, before the header row itself is written, so that the order points to its new
    // vehicle.
    m_cabecalho.edit();
    m_cabecalho.fieldByName(QStringLiteral("ID_VEICULO")).setValue(chave);
    m_cabecalho.post();
    m_veiculo = QString::number(chave);
    return true;
}

// The rows are rebuilt from the form's list on each save. NUMOS is not set here, since a new order
// has no number yet; the link given to documento.itens supplies it.
void OrdemServico::montarLinhas(const ItensOS &itens, bool orcamento)
{
    m_linhas.close();
    // The row shape without reading the table.
    m_linhas.setSql(QStringLiteral("select first 0 * from ITENSERV"));
    m_linhas.openEmpty();
    const QString marca = orcamento ? QStringLiteral("S") : QStringLiteral("N");
    for (const LinhaOS &l : itens.linhas()) {
        m_linhas.append();
        mapaLinha().write(l, m_linhas);
        definir(m_linhas, "ORCAMENTO", marca);
        m_linhas.post();
    }
}

ResultadoGravacaoOS OrdemServico::gravar(const CabecalhoOS &c, const ItensOS &itens, const PedidoGravacao &pedido)
{
    ResultadoGravacaoOS r;
    m_falha = ResultadoGravacaoOS::Falha::Nenhuma;
    m_veiculo.clear();
    const std::optional<int> cliente = documento::numeroInteiro(c.cliente);
    // These early refusals happen before the datasets are touched, and the result keeps its
    // default of Corrigir, so the form stays open for correction.
    if (!cliente) {
        r.falha = ResultadoGravacaoOS::Falha::ClienteInvalido;
        return r;
    }
    const std::optional<int> veiculo = documento::numeroInteiro(c.veiculo.chave);
    // Text in the key field that is not a whole number, such as "abc", is refused rather than
    // taken as an empty key, which would insert a second vehicle.
    if (!AllTrim(c.veiculo.chave).isEmpty() && !veiculo) {
        r.falha = ResultadoGravacaoOS::Falha::VeiculoNaoEncontrado;
        return r;
    }

    // After a load or a refused save the dataset is already open and is kept. It is opened here
    // after novo() or on first use, empty when there is no number.
    if (!m_cabecalho.isActive())
        abrirCabecalho(m_numero ? QVariant(*m_numero) : QVariant());
    const bool novoRegistro = !m_numero;
    // A new order's row is appended once; after a refused save it is still
    // there, pending, and is written again.
    if (novoRegistro && m_cabecalho.isEmpty())
        m_cabecalho.append();
    else
        m_cabecalho.edit();
    const bool finalizar = pedido.modo == ModoGravacao::Finalizar;
    // The maps go first and the explicit fields follow, covering what depends on the save mode or
    // on the parsed codes rather than on the typed header alone.
    mapaCabecalho().write(c, m_cabecalho);
    mapaTotais().write(pedido.totais, m_cabecalho);
    // Only a finish stores a delivery date: the typed one, or today when none is valid. Any other
    // save clears it, so saving a finished order as open removes its date.
    definir(m_cabecalho, "DATAENTREGA",
            finalizar ? QVariant(c.dataEntrega.isValid() ? c.dataEntrega : QDate::currentDate()) : QVariant());
    definir(m_cabecalho, "ODOMETRO", 0.0);
    definir(m_cabecalho, "CLIENTE", *cliente);
    definir(m_cabecalho, "ID_VEICULO", veiculo ? QVariant(*veiculo) : QVariant());
    if (pedido.codPagamento)
        definir(m_cabecalho, "PAGAMENTO", *pedido.codPagamento);
    if (!pedido.funcionarioLoc.isNull())
        definir(m_cabecalho, "FUNCIONARIO_LOC", pedido.funcionarioLoc);
    // Finishing takes precedence over the quote flag: with both set, FECHADO becomes "S" and the
    // lines are marked "N" by the same rule in montarLinhas's argument below.
    definir(m_cabecalho, "FECHADO",
            QLatin1String(finalizar ? kFechadoFinalizado : pedido.orcamento ? kFechadoOrcamento : kFechadoAberto));
    // FINALIZADO is "S" on every save, quotes and open orders included, so it does not tell
    // whether an order is finished; FECHADO does.
    definir(m_cabecalho, "FINALIZADO", QStringLiteral("S"));
    definir(m_cabecalho, "ID_USUARIO", pedido.idUsuarioCria);
    if (!novoRegistro)
        definir(m_cabecalho, "ID_USUARIO_ALTERA", pedido.idUsuarioAltera);
    definir(m_cabecalho, "ID_VEICULO_EMPRESA", pedido.veiculoEmpresa);
    if (!m_cabecalho.post())
        return r; // the data module said which field

    montarLinhas(itens, pedido.orcamento && !finalizar);

    data::GravacaoDocumento documento(m_dados, m_cabecalho);
    documento.itens(m_linhas, {data::Vinculo(kNumos)}, data::ModoItens::ExcluirEReinserir, QStringLiteral("PRODUTO"));
    // The step resets both members itself because a save can take more than one attempt, and a
    // later one must not inherit the outcome of an earlier one. The check comes first, so the
    // vehicle is not touched when the order was changed elsewhere. Capturing c by reference works
    // because documento.gravar() runs the step before this method returns.
    documento.antes([this, &c, cliente](ds::UnitOfWork &unidade) {
        m_falha = ResultadoGravacaoOS::Falha::Nenhuma;
        m_veiculo.clear();
        return conferirGravado(unidade) && gravarVeiculo(unidade, c, *cliente);
    });
    // The last gate: codes that name no row and dates the database cannot
    // hold are refused with their message, never by the engine.
    documento.antes([this, &pedido, cliente](ds::UnitOfWork &unidade) {
        fb::Transaction &tx = unidade.transaction();
        if (!data::MovimentoFinanceiro::clienteExiste(tx, *cliente))
            throw data::RecusaGravacao(QStringLiteral("Cliente não encontrado! Informe corretamente."));
        if (pedido.codPagamento && !data::MovimentoFinanceiro::formaPagamentoExiste(tx, *pedido.codPagamento))
            throw data::RecusaGravacao(QStringLiteral("Forma de pagamento não encontrada! Informe corretamente."));
        for (const char *campo : {"DATAEMISSAO", "DATAENTREGA"}) {
            const QVariant v = m_cabecalho.fieldByName(QLatin1String(campo)).value();
            // A null date is accepted, as DATAENTREGA is null on each save that does not finish
            // the order.
            if (!v.isNull() && !data::MovimentoFinanceiro::dataAceita(v.toDate()))
                throw data::RecusaGravacao(QStringLiteral("A data da ordem de serviço é inválida! Informe corretamente."));
        }
        return true;
    });
    if (finalizar) {
        // A finish replaces the order's money: its titles and automatic
        // credits go, unless one was received already (then nothing is saved).
        documento.depois([this](ds::UnitOfWork &unidade) {
            // The number is read from the header inside the step rather than captured beforehand,
            // because a new order finished on its first save gets its number during that save.
            const data::MovimentoFinanceiro movimento(data::MovimentoFinanceiro::Origem::OrdemServico,
                                                      m_cabecalho.fieldByName(kNumos).asInteger());
            movimento.excluir(unidade.transaction());
            return true;
        });
    }
    // The caller's steps are added after the money rows are removed, so rows they insert for this
    // order are not deleted by the finish.
    for (const data::GravacaoDocumento::Passo &passo : pedido.depois)
        documento.depois(passo);
    r.gravacao = documento.gravar();
    r.tentativas = documento.tentativasFeitas();
    if (r.gravacao == data::Gravacao::Gravado) {
        r.numos = m_cabecalho.fieldByName(kNumos).asInteger();
        r.veiculo = m_veiculo;
        m_numero = r.numos;
        // The row as stored becomes the one the next save compares with.
        abrirCabecalho(r.numos);
        lerCabecalho();
        return r;
    }
    r.falha = m_falha;
    if (m_falha == ResultadoGravacaoOS::Falha::AlteradaPorOutro) {
        // Rolled back already: told as any row changed by another user.
        m_dados.ClientePrincipalReconcileError(m_cabecalho, ds::ApplyError::changedByAnotherUser(),
                                               ds::UpdateKind::Modify);
    }
    // Whatever the refusal, the form keeps what was typed.
    if (r.gravacao == data::Gravacao::Fechar || m_falha != ResultadoGravacaoOS::Falha::Nenhuma)
        r.gravacao = data::Gravacao::Corrigir;
    return r;
}

ResultadoExclusao OrdemServico::excluir(int numos)
{
    bool finalizada = false;
    bool sumiu = false;
    // The status seen at loading counts only when this is the loaded order. For another number it
    // is empty, so a finished order that was not opened here is refused.
    const QString fechadoLido = m_numero == numos ? m_fechadoLido : QString();
    try {
        const bool excluida = ds::UnitOfWork::run(m_dados.Conexao, [&](ds::UnitOfWork &unidade) {
            fb::Transaction &tx = unidade.transaction();
            // The flags live outside the lambda and are cleared at its start, so a repeated run
            // would not report what an earlier one found.
            finalizada = sumiu = false;
            // The products of the stored lines are locked first, in the order
            // every document save uses, so this never deadlocks with a sale.
            QStringList codigos;
            {
                fb::Statement produtos(tx, QStringLiteral("select distinct PRODUTO from ITENSERV where NUMOS = ? "
                                                          "and TIPO = 'P' and PRODUTO is not null"));
                produtos.setParam(0, numos);
                fb::ResultSet linhas = produtos.open(tx);
                while (linhas.next())
                    codigos << linhas.value(0).toString();
            }
            // Sorting gives the locks a fixed order. If one transaction took A then B and another
            // B then A, each could end up waiting for the other.
            std::sort(codigos.begin(), codigos.end());
            fb::Statement travar(tx, QStringLiteral("select ID_PRODUTO from PRODUTO where ID_PRODUTO = ? with lock"));
            for (const QString &codigo : std::as_const(codigos)) {
                travar.setParam(0, codigo);
                fb::ResultSet linha = travar.open(tx);
                // Firebird locks a row as it is fetched, so the call is needed even though its
                // result is ignored. A code without a product row simply locks nothing.
                linha.next();
            }
            // The status as stored now: an order finished meanwhile on another
            // workstation is refused.
            fb::Statement situacao(tx, QStringLiteral("select FECHADO from ORDESERV where NUMOS = ? with lock"));
            situacao.setParam(0, numos);
            {
                fb::ResultSet linha = situacao.open(tx);
                if (!linha.next()) {
                    sumiu = true;
                    return false;
                }
                const QLatin1String finalizado(kFechadoFinalizado);
                // With "S" stored, an order loaded as "N" is refused and one loaded as "S" goes on
                // to be deleted. Any other stored status, NULL included, passes.
                if (AllTrim(linha.isNull(0) ? QString() : linha.value(0).toString()) == finalizado
                    && fechadoLido != finalizado) {
                    finalizada = true;
                    return false;
                }
            }
            for (const char *sql : {"delete from ORDESERV where NUMOS = ?", "delete from ITENSERV where NUMOS = ?"}) {
                fb::Statement excluir(tx, QLatin1String(sql));
                excluir.setParam(0, numos);
                excluir.execute(tx);
            }
            return true;
        });
        if (excluida) {
            // The loaded state is dropped only when it belongs to the deleted order; deleting
            // another number leaves the open one ready to be saved.
            if (m_numero == numos)
                novo();
            return ResultadoExclusao::Excluida;
        }
    } catch (const fb::Error &erro) {
        m_dados.ClientePrincipalReconcileError(m_cabecalho, ds::ApplyError::fromServer(erro), ds::UpdateKind::Delete);
        return ResultadoExclusao::Recusada;
    }
    // A finished order is only reported through the return value, leaving the message to the
    // caller. A vanished one is announced here as changed by another user and then returned as
    // refused.
    if (finalizada)
        return ResultadoExclusao::Finalizada;
    if (sumiu)
        m_dados.ClientePrincipalReconcileError(m_cabecalho, ds::ApplyError::changedByAnotherUser(),
                                               ds::UpdateKind::Delete);
    return ResultadoExclusao::Recusada;
}

} // namespace vendas
