/*
 * Builds a catalogue of the printable report models, giving each a file name, a title, the
 * datasets with their field names, and the variables its layout may use. The catalogue is built
 * once, on first use, and is read-only afterwards; lookups by file name hand out pointers into it.
 * Loading a report starts from a built-in layout, gives it the catalogued variables, and then
 * loads the file found under the reports path. Editing does the same load and passes the designer
 * an offer listing the datasets and variables of that model. File names the catalogue doesn't know
 * still pass through these steps, just without catalogue data.
 */
#include "kit/impressao/ModelosRelatorio.h"

#include "kit/impressao/PastaRelatorios.h"

using qel::report::TemplateVariable;

namespace modelos {

namespace {

// Splits a space-separated list into names, keeping order, letter case and repeats. Empty parts
// are skipped, so a doubled or trailing space does not yield a nameless field. A name that itself
// contains a space can't be expressed this way.
QStringList campos(const char *lista)
{
    return QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts);
}

// Makes one variable per listed name, each starting as an empty string. Numeric variables need
// another route, as in variaveisCarneLaser().
QList<TemplateVariable> textos(const char *nomes)
{
    QList<TemplateVariable> variaveis;
    for (const QString &nome : campos(nomes))
        variaveis.append({nome, QString()});
    return variaveis;
}

// Adjacent literals are joined with nothing between them, so each piece except the last must end
// in a space. Without it, TELEFONE_CLIENTE and CELULAR_CLIENTE would merge into one unknown field
// name. The same holds for the lists below.
const char *kOrcamento = "ID_ORCAMENTO DATA_ORCAMENTO TIPO_ORCAMENTO NOME_CLIENTE ENDERECO_CLIENTE TELEFONE_CLIENTE "
                         "CELULAR_CLIENTE IDENTIDADE_CLIENTE CPF_CLIENTE TOTAL_ORCAMENTO DESCONTO_ORCAMENTO "
                         "MENS_ORCAMENTO DESCRICAO_PROD QUANTIDADE MEDIDA1 MEDIDA2 DESC_MEDIDA VALOR_UNITARIO "
                         "TOTAL_UNITARIO DESCRICAO_PRODUTO";
// Some names here, such as MENS_ORCAMENTO, also occur in kOrcamento. They stay distinct because
// the two lists go into separate datasets of the same model.
const char *kEmpresa = "FANTASIA RAZAO ENDERECO BAIRRO CIDADE ESTADO CEP TELEFONE1 TELEFONE2 FAX CNPJ INSC_EST "
                       "REGISTRO_IMA EMAIL SITE MENS_COMPROVANTE LOCAL_ENT_COMPROVANTE MENS_VENDA MENS_ORCAMENTO "
                       "VALIDADE_ORCAMENTO IMAGEM_VENDA IMAGEM_OS USAR_MASCARA_TEL_CLI VALIDA_TEL_CLI "
                       "CLIENTE_INICIO_VENDA SENHA_ALTERA_VENDA MODELO_FORM_VENDA COPIA_VENDA INICIO_BARRA "
                       "TAMANHO_COD_PRODUTO MODELO_FORM_OS";
const char *kCabecalhoOS = "NUMOS DATAEMISSAO TOTAL ODOMETRO OBSERVACAO DESCONTO DATAENTREGA LOCOMOCAO KM_LOCOMOCAO "
                           "VALOR_LOCOMOCAO SERVICO VALPAGO RESPONSAVEL DESCSERV FORMA_PAGAMENTO NOME_CLI ENDERE_CLI "
                           "BAIRRO_CLI CIDADE_CLI ESTADO_CLI CEP_CLI CGCCPF_CLI INSCRI_CLI TELEFO_CLI FAX_CLI "
                           "CELULAR_CLI CONTATO_CLI OBS_CLI KM MODELO PLACA MARCA COR ANOFAB RENAVAN CHASSI DESCRICAO "
                           "NOME_VEICULO_EMPRESA IMAGEM_OS MODELO_FORM_OS FANTASIA TELEFONE1 TELEFONE2 ENDERECO BAIRRO "
                           "CIDADE ESTADO CEP CNPJ INSC_EST EMAIL SITE";
// Shared by the three line datasets of a service order, so a field added here appears in products,
// services and third-party lines alike.
const char *kLinhasOS = "DESCPRODUTO REFERENCIA QUANT VALOR TOTAL_ITEM TIPO UNIDADE NUMOS PRODUTO NOME_USUARIO";
// Shared by all the RelOrdemServico models; a change here reaches every one of them.
const char *kVariaveisOS = "FANTASIA ORDEM PERIODO FUNCIONARIO TITULO STATUS";

// Numbers the rows from 1 to 11 with five variables each, 55 in total, from var_codigo1 to
// var_total11. Quantity, unit price and total start as 0.0 so that they hold a number from the
// outset, while code and description start as text.
QList<TemplateVariable> variaveisCarneLaser()
{
    QList<TemplateVariable> variaveis;
    for (int linha = 1; linha <= 11; ++linha) {
        variaveis.append({QStringLiteral("var_codigo%1").arg(linha), QString()});
        variaveis.append({QStringLiteral("var_descricao%1").arg(linha), QString()});
        variaveis.append({QStringLiteral("var_quantidade%1").arg(linha), 0.0});
        variaveis.append({QStringLiteral("var_unitario%1").arg(linha), 0.0});
        variaveis.append({QStringLiteral("var_total%1").arg(linha), 0.0});
    }
    return variaveis;
}

// Appends the slot number to each prefix, finishing one slot before starting the next: "DATA
// PARCELA" gives DATA1, PARCELA1, DATA2, PARCELA2 and so on up to PARCELA4. The suffix keeps
// VENCIMENTO1 to VENCIMENTO4 apart from the plain VENCIMENTO that carnelaser.fr3 also lists.
QStringList slots4(const char *prefixos)
{
    QStringList lista;
    for (int slot = 1; slot <= 4; ++slot)
        for (const QString &prefixo : campos(prefixos))
            lista << prefixo + QString::number(slot);
    return lista;
}

QList<Modelo> catalogo()
{
    const Conjunto empresa{QStringLiteral("frxDBDataset3"), campos(kEmpresa)};
    // Both service order models use this same set, so they accept the same fields and differ in
    // layout alone.
    const QList<Conjunto> os = {
        {QStringLiteral("frxDBCabecalho"), campos(kCabecalhoOS)},
        {QStringLiteral("frxDBProduto"), campos(kLinhasOS)},
        {QStringLiteral("frxDBServico"), campos(kLinhasOS)},
        {QStringLiteral("frxDBDTerceiro"), campos(kLinhasOS)},
    };
    // Reuses the name frxDBProduto with other fields than the service order set above. A dataset
    // name is therefore meaningful only within its model, and must not be used as a key across the
    // catalogue.
    const Conjunto produto{QStringLiteral("frxDBProduto"),
                           campos("REFERENCIA DESCPRODUTO PRODUTO UNIDADE QUANT VALOR_UNITARIO VALOR_TOTAL GRUPO")};
    const Conjunto servico{QStringLiteral("frxDBServico"),
                           campos("REFERENCIA DESCPRODUTO PRODUTO UNIDADE QUANT VALOR_UNITARIO VALOR_TOTAL")};
    // Entries are filled by position: file name, title, datasets, variables. The file name is the
    // key modelo() searches by, so it must be unique ignoring case, or the later entry would never
    // be found. An empty last pair of braces means the model has no variables.
    return {
        {QStringLiteral("Carne.fr3"), QStringLiteral("Carnê de pagamento (uma parcela por registro)"),
         {{QStringLiteral("frxDBDataset1"),
           campos("NUMERO_PEDIDO NOME_CLI ENDERE_CLI BAIRRO_CLI CIDADE_CLI CGCCPF_CLI INSCRI_CLI TELEFO_CLI "
                  "CELULAR_CLI DATA_ANIV DATA ID_USUARIO TOTAL_VENDA DOCUMENTO DATA_VENCIMENTO VALOR DIA_MES DIA "
                  "ANO PARCELA MES VALOR_EXTENSO")}},
         {}},
        {QStringLiteral("carnelaser.fr3"), QStringLiteral("Carnê de pagamento para impressora a laser"),
         {{QStringLiteral("frxDBDataset2"),
           slots4("NOME_CLI DATA PARCELA VALOR_PARCELA VENCIMENTO COD_VENDA")
               + campos("DIA MES ANO VALOR_TOTAL NOME_EMPRESA CNPJ_EMPRESA INCRI_EMPRESA CIDADE VALOR_EXTENSO "
                        "ENDERE_CLI BAIRRO_CLI CIDADE_CLI CGCCPF_CLI INSCRI_CLI DATA_EMISSAO DATA_ANIV VENCIMENTO")}},
         variaveisCarneLaser()},
        {QStringLiteral("Orcamento.fr3"), QStringLiteral("Orçamento avulso"),
         {{QStringLiteral("frxDBDataset1"),
           campos(kOrcamento) + campos("RAZAO VALIDADE_ORCAMENTO ENDERECO CEP CIDADE ESTADO BAIRRO TELEFONE1")},
          empresa},
         textos("imagem")},
        {QStringLiteral("Pedido.fr3"), QStringLiteral("Pedido avulso"),
         {{QStringLiteral("frxDBDataset2"), campos(kOrcamento) + campos("VALIDADE_ORCAMENTO RAZAO PED ORCA")}, empresa},
         textos("imagem")},
        {QStringLiteral("OrdemServico.fr3"), QStringLiteral("Ordem de serviço"), os, textos("IMAGEM")},
        {QStringLiteral("OrdemServico2.fr3"), QStringLiteral("Ordem de serviço (segundo modelo)"), os, textos("IMAGEM")},
        {QStringLiteral("RelOrdemServicoResumido.fr3"), QStringLiteral("Ordens de serviço - resumido"),
         {{QStringLiteral("frxDBResumido"),
           campos("TIPO NUMOS DATAEMISSAO DATAENTREGA NOME_CLI DESCRICAO MODELO SERVICO TOTAL_PRODUTO TERCEIRO "
                  "DESCONTO TOTAL")}},
         textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoDetalhado.fr3"), QStringLiteral("Ordens de serviço - detalhado"),
         {{QStringLiteral("frxDBDetalhado"),
           campos("TIPO NUMOS TIPO_PRODUTO DATAEMISSAO DATAENTREGA RESPONSAVEL LOCOMOCAO KM_LOCOMOCAO "
                  "VALOR_LOCOMOCAO TOTAL_PRODUTO SERVICO TOTAL NOME_CLI DESCRICAO COR KM MODELO SERVICO_1 DESCONTO "
                  "TERCEIRO QUANT VALOR TOTAL_ITEM REFERENCIA DESCPRODUTO PRODUTO TIPO_1 UNIDADE NOME_FUNCIONARIO "
                  "TELEFO_CLI CELULAR_CLI")}},
         textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoProduto.fr3"), QStringLiteral("Ordens de serviço - produtos"), {produto},
         textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoProdutoGrupo.fr3"), QStringLiteral("Ordens de serviço - produtos por grupo"),
         {produto}, textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoServico.fr3"), QStringLiteral("Ordens de serviço - serviços"), {servico},
         textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoServicoTerceiro.fr3"), QStringLiteral("Ordens de serviço - serviços de terceiros"),
         {servico}, textos(kVariaveisOS)},
        {QStringLiteral("RelOrdemServicoLocomocao.fr3"), QStringLiteral("Ordens de serviço - locomoção"),
         {{QStringLiteral("frxDBLocacao"), campos("NUMOS DATAEMISSAO LOCOMOCAO KM_LOCOMOCAO VALOR_LOCOMOCAO")}},
         textos(kVariaveisOS)},
        {QStringLiteral("RelServicoCliente.fr3"), QStringLiteral("Serviços por cliente"),
         {{QStringLiteral("frxDBServicoCliente"),
           campos("ID CODIGO_CLI DATA COD_SERVICO DESCRICAO REF_SERVICO NOME_CLI CGCCPF_CLI FANTASIA TELEFO_CLI "
                  "CELULAR_CLI CONTATO_CLI")}},
         textos("PERIODO")},
        {QStringLiteral("RelVendasVendedor.fr3"), QStringLiteral("Vendas por vendedor"),
         {{QStringLiteral("frxDBVendaVendedor"),
           campos("ID_CONTROLE COD_PAGAMENTO ID_USUARIO CODIGO_CLI DATA DESCONTO HORA TIPO_VENDA TOTAL_VENDA "
                  "NOTA_FISCAL RECEITA STATUS NOTA FRETE VALOR_PAG1 VALOR_PAG2 COD_PAGAMENTO2 DATA_FINALIZADO "
                  "MARCA_VENDA MODELO_VENDA PLACA_VENDA KM_VENDA ID_USUARIO_ALTERA OBS_VENDA ID_FUNCIONARIO "
                  "NOME_CLI NOME_FUNCIONARIO FANTASIA")}},
         textos("PERIODO")},
        {QStringLiteral("FluxoCaixa.fr3"), QStringLiteral("Fechamento do caixa diário"),
         {{QStringLiteral("frxDBCabecalho"),
           campos("ID DATA DESCRICAO CREDITO DEBITO ID_PLANO_CONTA COD_PAGAMENTO AUTOMATICO NUMERO_PEDIDO NUM_OS "
                  "ID_CONTA_RECEBER ID_CONTA_PAGAR SALDO DESCRICAO_1 DESCRICAO_PLANO RAZAO MES")},
          {QStringLiteral("frxDBFormaPagamento"), campos("DESCRICAO CREDITO DEBITO")},
          {QStringLiteral("frxDBVendaUsuario"), campos("NOME TOTAL")},
          {QStringLiteral("frxDBDespesa"), campos("DESCRICAO DESCRICAO_PLANO TOTAL")},
          {QStringLiteral("frxDBTrocaDefeito"), campos("TROCA_DEFEITO")}},
         {}},
        {QStringLiteral("Etiqueta.fr3"), QStringLiteral("Etiquetas de código de barras em impressora comum"),
         {{QStringLiteral("frxDBDataset1"), campos("ID_PRODUTO DESCRICAO_PRODUTO EMPRESA CODIGO_BARRA PRECO_VENDA")}},
         {}},
        {QStringLiteral("RelEstoqueMinimo.fr3"), QStringLiteral("Produtos no estoque mínimo"),
         {{QStringLiteral("frxDBEstoqueMinimo"),
           campos("ID_PRODUTO DESCRICAO_PRODUTO COD_UNIDADE ESTOQUE_CONTABIL REFERENCIA PRECO_VENDA PRECO_CUSTO "
                  "DESCRICAO_RESUMIDA DESCONTO_MAXIMO COD_GRUPO EMBALAGEM CODIGO_FOR CODIGO_EXTERNO MARCA_PRODUTO "
                  "PRECO_VENDA1 LOCACAO ESTOQUE_MINIMO")}},
         textos("PERIODO")},
    };
}

} // namespace

// Defined with the layouts.
qel::report::Template layoutPadrao(const QString &arquivo);

// The local static is built on the first call and never changed, so references and pointers to its
// entries stay valid after the call returns.
const QList<Modelo> &todos()
{
    static const QList<Modelo> lista = catalogo();
    return lista;
}

// Compares without regard to case, so "orcamento.FR3" finds Orcamento.fr3. Returns null for an
// unknown name, which callers must check; the pointer belongs to the catalogue and must not be
// deleted.
const Modelo *modelo(const QString &arquivo)
{
    for (const Modelo &m : todos())
        if (m.arquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

qel::report::Template padrao(const QString &arquivo)
{
    qel::report::Template t = layoutPadrao(arquivo);
    // The catalogue's list replaces the layout's own variables rather than adding to them. For
    // Carne.fr3, whose list is empty, none remain; for an uncatalogued name the layout's variables
    // are left as they were.
    if (const Modelo *m = modelo(arquivo))
        t.variables = m->variaveis;
    return t;
}

// Copies dataset and variable names from the catalogue, without the variables' starting values.
qel::report::DesignOffer oferta(const QString &arquivo)
{
    qel::report::DesignOffer offer;
    if (const Modelo *m = modelo(arquivo)) {
        for (const Conjunto &c : m->conjuntos)
            offer.datasets.append({c.nome, c.campos});
        for (const TemplateVariable &v : m->variaveis)
            offer.variables << v.name;
    }
    // Set outside the lookup, so an uncatalogued file still gets a folder and an expected name,
    // with empty lists. The name is kept as the caller spelled it, not as the catalogue does.
    offer.saveAsFolder = PastaRelatorios();
    offer.expectedName = arquivo;
    return offer;
}

// Always returns a report object, whatever the load reports, so the outcome is known only through
// mensagem. Pass null to ignore it; otherwise its previous text is overwritten on every call.
std::unique_ptr<qel::report::TemplateReport> carregar(const QString &arquivo, QString *mensagem)
{
    // The report is constructed with the built-in template before the file is loaded into it.
    auto relatorio = std::make_unique<qel::report::TemplateReport>(padrao(arquivo));
    const QString aviso = relatorio->load(CaminhoRelatorio(arquivo));
    if (mensagem)
        *mensagem = aviso;
    return relatorio;
}

bool editar(const QString &arquivo, QWidget *parent)
{
    // Held in a local because design() works on the object by reference; it is destroyed on
    // return, once design() has given its result, which is passed on unchanged.
    const auto relatorio = carregar(arquivo);
    return qel::report::design(*relatorio, parent, oferta(arquivo));
}

} // namespace modelos
