#include "util/Configuracao.h"

#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <array>
#include <cmath>
#include <optional>

// ---- Colours ------------------------------------------------------------------

namespace {

struct CorNomeada {
    const char *nome;
    quint32 valor; // 0x00BBGGRR
};

// The first name of a value is the one written back.
constexpr std::array<CorNomeada, 20> kCoresBasicas{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
}};

// Older names of two basic colours, accepted when read.
constexpr std::array<CorNomeada, 2> kSinonimos{{
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
}};

struct CorSistema {
    const char *nome;
    quint8 indice;
    quint8 r, g, b; // the classic Windows scheme
};

constexpr quint32 kSistema = 0xFF000000u;

constexpr std::array<CorSistema, 30> kCoresSistema{{
    {"clScrollBar", 0, 212, 208, 200},
    {"clBackground", 1, 58, 110, 165},
    {"clActiveCaption", 2, 10, 36, 106},
    {"clInactiveCaption", 3, 128, 128, 128},
    {"clMenu", 4, 212, 208, 200},
    {"clWindow", 5, 255, 255, 255},
    {"clWindowFrame", 6, 0, 0, 0},
    {"clMenuText", 7, 0, 0, 0},
    {"clWindowText", 8, 0, 0, 0},
    {"clCaptionText", 9, 255, 255, 255},
    {"clActiveBorder", 10, 212, 208, 200},
    {"clInactiveBorder", 11, 212, 208, 200},
    {"clAppWorkSpace", 12, 128, 128, 128},
    {"clHighlight", 13, 10, 36, 106},
    {"clHighlightText", 14, 255, 255, 255},
    {"clBtnFace", 15, 212, 208, 200},
    {"clBtnShadow", 16, 128, 128, 128},
    {"clGrayText", 17, 128, 128, 128},
    {"clBtnText", 18, 0, 0, 0},
    {"clInactiveCaptionText", 19, 212, 208, 200},
    {"clBtnHighlight", 20, 255, 255, 255},
    {"cl3DDkShadow", 21, 64, 64, 64},
    {"cl3DLight", 22, 212, 208, 200},
    {"clInfoText", 23, 0, 0, 0},
    {"clInfoBk", 24, 255, 255, 225},
    {"clHotLight", 26, 0, 0, 128},
    {"clGradientActiveCaption", 27, 166, 202, 240},
    {"clGradientInactiveCaption", 28, 192, 192, 192},
    {"clMenuHighlight", 29, 49, 106, 197},
    {"clMenuBar", 30, 212, 208, 200},
}};

const CorSistema *corSistema(quint32 valor)
{
    if ((valor & 0xFFFFFF00u) != kSistema)
        return nullptr;
    for (const CorSistema &c : kCoresSistema)
        if (c.indice == (valor & 0xFFu))
            return &c;
    return nullptr;
}

bool valorConhecido(quint32 valor)
{
    return valor <= 0xFFFFFFu || corSistema(valor);
}

// "$1F", "0x1F" or "-16777211"; false for anything else or a value beyond 32 bits.
bool lerNumeroCor(const QString &texto, quint32 *valor)
{
    bool ok = false;
    qint64 numero = 0;
    if (texto.startsWith(u'$'))
        numero = texto.mid(1).toLongLong(&ok, 16);
    else if (texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        numero = texto.mid(2).toLongLong(&ok, 16);
    else
        numero = texto.toLongLong(&ok, 10);
    if (!ok || numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<quint32>::max())
        return false;
    if (texto.startsWith(u'$') || texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        if (texto.contains(u'-') || texto.contains(u'+'))
            return false;
    *valor = quint32(numero);
    return true;
}

} // namespace

CorLegada CorLegada::deValor(quint32 valor)
{
    CorLegada cor;
    if (valorConhecido(valor)) {
        cor.m_valor = valor;
        cor.m_valida = true;
    }
    return cor;
}

CorLegada CorLegada::deTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return CorLegada();
    for (const CorNomeada &c : kCoresBasicas)
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return deValor(c.valor);
    for (const CorNomeada &c : kSinonimos)
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return deValor(c.valor);
    for (const CorSistema &c : kCoresSistema)
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return deValor(kSistema | c.indice);
    quint32 valor = 0;
    if (!lerNumeroCor(t, &valor))
        return CorLegada();
    return deValor(valor);
}

CorLegada CorLegada::deCor(const QColor &cor)
{
    if (!cor.isValid())
        return CorLegada();
    const QColor rgb = cor.toRgb();
    return deValor(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

QString CorLegada::texto() const
{
    if (!m_valida)
        return QString();
    if (const CorSistema *c = corSistema(m_valor))
        return QLatin1String(c->nome);
    for (const CorNomeada &c : kCoresBasicas)
        if (c.valor == m_valor)
            return QLatin1String(c.nome);
    return QStringLiteral("$%1").arg(m_valor, 8, 16, QLatin1Char('0')).toUpper();
}

QColor CorLegada::cor() const
{
    if (!m_valida)
        return QColor();
    if (const CorSistema *c = corSistema(m_valor))
        return QColor(c->r, c->g, c->b);
    return QColor(int(m_valor & 0xFF), int(m_valor >> 8 & 0xFF), int(m_valor >> 16 & 0xFF));
}

QStringList CorLegada::nomes()
{
    QStringList lista;
    for (const CorNomeada &c : kCoresBasicas)
        lista << QLatin1String(c.nome);
    for (const CorSistema &c : kCoresSistema)
        lista << QLatin1String(c.nome);
    return lista;
}

// ---- The keys -----------------------------------------------------------------

namespace {

using T = TipoConfiguracao;
constexpr int kMax = std::numeric_limits<int>::max();

constexpr std::array kItens{
    // Pictures of the main window and of the invoice.
    ItemConfiguracao{Chave::ImagensSplash, "IMAGENS", "splash", T::Caminho, "", true}, // logo on the start-up window
    ItemConfiguracao{Chave::ImagensPapelParede, "IMAGENS", "papelparede", T::Caminho, "", true}, // main window wallpaper
    ItemConfiguracao{Chave::ImagensFundoBotao, "IMAGENS", "fundobotao", T::Caminho, "", true}, // tool bar background
    ItemConfiguracao{Chave::ImagensImagemFatura, "IMAGENS", "imagemfatura", T::Caminho, "", true}, // picture on printed invoices

    // Report templates.
    ItemConfiguracao{Chave::RelatoriosPasta, "RELATORIOS", "relatorio", T::Caminho, "", true}, // folder of the templates, without trailing separator
    ItemConfiguracao{Chave::RelatoriosCarneLaser, "RELATORIOS", "carnelaser", T::Texto, "MATRICIAL", true}, // "LASER" prints carnelaser.fr3, anything else Carne.fr3

    // Receipts, quotes and vouchers.
    ItemConfiguracao{Chave::ImpressoraVerRecibo, "IMPRESSORA", "ver_recibo", T::SimNao, "N", true}, // "S" previews receipts and quotes instead of printing
    ItemConfiguracao{Chave::ImpressoraVerComprovante, "IMPRESSORA", "ver_comprovante", T::SimNao, "N", true}, // "S" previews the delivery voucher
    ItemConfiguracao{Chave::ImpressoraGeraComprovante, "IMPRESSORA", "gera_comprovante", T::SimNao, "S", true}, // "N": no delivery voucher after a sale
    ItemConfiguracao{Chave::ImpressoraOrcamentoCupom, "IMPRESSORA", "orcamento_cupom", T::Inteiro, "0", true, 0, 3}, // sale printout: 0 Cupom, 1 Formulário, 2 Detalhado Duplo, 3 Formulário Razão
    ItemConfiguracao{Chave::ImpressoraOrcamentoAvulsoCupom, "IMPRESSORA", "orcamentoavulso_cupom", T::Inteiro, "0", true, 0, 3}, // quote printout: 0 Cupom, 1 Formulário, 2 Formulário Razão (3 Pedido by hand)
    ItemConfiguracao{Chave::ImpressoraMargemSuperior, "IMPRESSORA", "margem_superior", T::Decimal, "0", true}, // extra top margin of the form printouts, mm
    ItemConfiguracao{Chave::ImpressoraPrintPadrao, "IMPRESSORA", "print_padrao", T::Texto, "", true}, // receipt printer: "LPT1" (the port) or a printer name
    ItemConfiguracao{Chave::ImpressoraCupomSimples, "IMPRESSORA", "cupom_simples", T::SimNao, "N", true}, // "S": short receipt layout on the port
    ItemConfiguracao{Chave::ImpressoraSelecionaTipoImpressao, "IMPRESSORA", "seleciona_tipo_impressao", T::SimNao, "N", true}, // "S" asks the printout kind at every print
    ItemConfiguracao{Chave::ImpressoraBematech, "IMPRESSORA", "bematech", T::SimNao, "N", true}, // "S": receipts as the 80 mm page layout
    ItemConfiguracao{Chave::ImpressoraImpFicha, "IMPRESSORA", "IMP_FICHA", T::Texto, "", true}, // item ticket printer or port; empty prints no tickets

    // Sales counter.
    ItemConfiguracao{Chave::VendaAbreOrcamento, "VENDA", "abre_orcamento", T::SimNao, "N", true}, // "S" opens the sales counter whenever the main window activates
    ItemConfiguracao{Chave::VendaFixaSenha, "VENDA", "fixa_senha", T::SimNao, "N", true}, // "S" pre-fills the password dialog with senha_fixa
    ItemConfiguracao{Chave::VendaSenhaFixada, "VENDA", "senha_fixa", T::Senha, "000"}, // the pre-filled password (scrambled); "000" until the shop keeps its own
    ItemConfiguracao{Chave::VendaAcrescimo, "VENDA", "acrescimo", T::SimNao, "S", true}, // "N" hides the surcharge field
    ItemConfiguracao{Chave::VendaDesconto, "VENDA", "desconto", T::SimNao, "S", true}, // "N" hides the discount field
    ItemConfiguracao{Chave::VendaEditaPreco, "VENDA", "edita_preco", T::SimNao, "N", true}, // "S" lets the prices be edited
    ItemConfiguracao{Chave::VendaBloqueiaEstoque, "VENDA", "bloqueia_estoque", T::SimNao, "N", true}, // "S" refuses a quantity above the stock
    ItemConfiguracao{Chave::VendaUsarMedida, "VENDA", "usar_medida", T::SimNao, "S", true}, // "N" hides the measure fields
    ItemConfiguracao{Chave::VendaVendaRapida, "VENDA", "venda_rapida", T::SimNao, "N", true}, // "S": quick sale, no password, customer or stock rules
    ItemConfiguracao{Chave::VendaVendaRapidaLeitor, "VENDA", "venda_rapida_leitor", T::SimNao, "N", true}, // "S" with quick sale: a scanned product is added at once
    ItemConfiguracao{Chave::VendaOrdemItens, "VENDA", "ordem_itens", T::UmZero, "1", true}, // "0" orders the lines by description, else by code
    ItemConfiguracao{Chave::VendaCorTelaVenda, "VENDA", "cor_tela_venda", T::Cor, "clInfoBk", true}, // colour of the item grid (light yellow)
    ItemConfiguracao{Chave::VendaImprimeCarne, "VENDA", "imprime_carne", T::SimNao, "N", true}, // "S" offers the payment booklet after an instalment plan
    ItemConfiguracao{Chave::VendaAvisaEstoqueNegativo, "VENDA", "avisa_estoque_negativo", T::SimNao, "N"}, // "S" asks before a quantity above the stock
    ItemConfiguracao{Chave::VendaDataBasePesquisaVenda, "VENDA", "data_base_pesquisa_venda", T::Data, ""}, // start date for settling several titles

    // Item discounts and surcharges.
    ItemConfiguracao{Chave::OrcamentoDescontoPorcentagem, "ORCAMENTO", "descontoporcentagem", T::SimNao, "S", true}, // "N": item discount is a value, else a percentage
    ItemConfiguracao{Chave::OrcamentoAcrescimoPorcentagem, "ORCAMENTO", "acrescimoporcentagem", T::SimNao, "S", true}, // "N": item surcharge is a value, else a percentage

    // Product form.
    ItemConfiguracao{Chave::EstoqueAlteraEstoque, "ESTOQUE", "alteraestoque", T::SimNao, "N", true}, // "S" lets the product form change the stock

    // Address labels.
    ItemConfiguracao{Chave::EtiquetaMargemSuperior, "ETIQUETA", "margemsuperior", T::Decimal, "0"}, // page top margin, mm
    ItemConfiguracao{Chave::EtiquetaMargemEsquerda, "ETIQUETA", "margemesquerda", T::Decimal, "0"}, // page left margin, mm
    ItemConfiguracao{Chave::EtiquetaAltura, "ETIQUETA", "altura", T::Inteiro, "0"}, // label height, pixels at 96 per inch
    ItemConfiguracao{Chave::EtiquetaColuna, "ETIQUETA", "coluna", T::Decimal, "0"}, // space between the two label columns, mm

    // Bar-code label printer; defaults are those of "Restaurar Padrão".
    ItemConfiguracao{Chave::ZebraModelo, "ZEBRA", "modelo", T::Inteiro, "4", false, 0, 4}, // language: 0 none, 1 PPLA, 2 PPLB, 3 ZPL II, 4 EPL2
    ItemConfiguracao{Chave::ZebraDpi, "ZEBRA", "dpi", T::Inteiro, "0", false, 0, 2}, // resolution: 0 203, 1 300, 2 600 dpi
    ItemConfiguracao{Chave::ZebraMemoria, "ZEBRA", "memoria", T::SimNao, "S"}, // "S" clears the printer memory before printing
    ItemConfiguracao{Chave::ZebraTipoCodigoBarra, "ZEBRA", "tipo_codigo_barra", T::Texto, "1"}, // PPLA/PPLB bar-code type: 1, 2, 3, E80, E30
    ItemConfiguracao{Chave::ZebraPortaImpressora, "ZEBRA", "porta_impressora", T::Texto, "LPT2"}, // label printer port
    ItemConfiguracao{Chave::ZebraEsquerdaDescricao, "ZEBRA", "esquerda_descricao", T::Inteiro, "680"}, // description, horizontal (ZPL II/EPL2)
    ItemConfiguracao{Chave::ZebraEsquerdaCodigo, "ZEBRA", "esquerda_codigo", T::Inteiro, "680"}, // product code, horizontal
    ItemConfiguracao{Chave::ZebraEsquerdaCodBarra, "ZEBRA", "esquerda_codbarra", T::Inteiro, "680"}, // bar code, horizontal
    ItemConfiguracao{Chave::ZebraEsquerdaRazao, "ZEBRA", "esquerda_razao", T::Inteiro, "480"}, // company name, horizontal (ZPL II/EPL2)
    ItemConfiguracao{Chave::ZebraEsquerdaPreco, "ZEBRA", "esquerda_preco", T::Inteiro, "485"}, // price, horizontal
    ItemConfiguracao{Chave::ZebraAvancoEtiqueta, "ZEBRA", "avanco_etiqueta", T::Inteiro, "600"}, // advance after each label
    ItemConfiguracao{Chave::ZebraAlturaCodigo, "ZEBRA", "altura_codigo", T::Inteiro, "10"}, // product code, vertical (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraAlturaBarra, "ZEBRA", "altura_barra", T::Inteiro, "10"}, // bar code, vertical (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraAlturaPreco, "ZEBRA", "altura_preco", T::Inteiro, "60"}, // price, vertical (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraFonteCodigo, "ZEBRA", "fonte_codigo", T::Inteiro, "3"}, // font of the product code (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraFontePreco, "ZEBRA", "fonte_preco", T::Inteiro, "2"}, // font of the price (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraLarguraBarra1, "ZEBRA", "largura_barra1", T::Texto, "60"}, // wide-bar width (PPLA/PPLB)
    ItemConfiguracao{Chave::ZebraLarguraBarra2, "ZEBRA", "largura_barra2", T::Texto, "2"}, // narrow-bar width (PPLA/PPLB)

    // Cash-register export.
    ItemConfiguracao{Chave::CaminhoRegistradora, "CAMINHO", "registradora", T::Caminho, ""}, // folder of the cash register's product table

    // Device of each parallel port name a printer setting may hold.
    ItemConfiguracao{Chave::PortasLpt1, "PORTAS", "LPT1", T::Caminho, "/dev/lp0"},
    ItemConfiguracao{Chave::PortasLpt2, "PORTAS", "LPT2", T::Caminho, "/dev/lp1"},
    ItemConfiguracao{Chave::PortasLpt3, "PORTAS", "LPT3", T::Caminho, "/dev/lp2"},

    // Key of the password scrambler; empty is the program's own key.
    ItemConfiguracao{Chave::SegurancaChaveSenha, "SEGURANCA", "chave_senha", T::Texto, ""},

    // The calculator: the first of these programs that starts.
    ItemConfiguracao{Chave::ProgramasCalculadora, "PROGRAMAS", "calculadora", T::Texto, "gnome-calculator;galculator;kcalc;xcalc"},
};

constexpr bool itensNaOrdemDaChave()
{
    for (std::size_t i = 0; i < kItens.size(); ++i)
        if (static_cast<std::size_t>(kItens[i].chave) != i)
            return false;
    return kItens.back().chave == Chave::ProgramasCalculadora;
}
static_assert(itensNaOrdemDaChave(), "one row per Chave, in its order");

QString secao(const ItemConfiguracao &i) { return QLatin1String(i.secao); }
QString nome(const ItemConfiguracao &i) { return QLatin1String(i.nome); }

// The stored text as the accessors see it: default for missing or empty.
QString interpretado(const ItemConfiguracao &item, const QString &guardado)
{
    if (guardado.isEmpty())
        return QLatin1String(item.padrao);
    switch (item.tipo) {
    case T::Caminho:
        return caminhoLocal(guardado);
    case T::Senha:
        return Criptografar(QStringLiteral("D"), guardado);
    default:
        return guardado;
    }
}

QString guardado(const ItemConfiguracao &item)
{
    return LerIni(ArquivoConfig(), secao(item), nome(item));
}

bool falhar(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
    return false;
}

std::optional<int> lerInteiro(const ItemConfiguracao &item, const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor < item.minimo || valor > item.maximo)
        return std::nullopt;
    return valor;
}

std::optional<double> lerDecimal(const QString &texto)
{
    QString t = texto.trimmed();
    // "1.234,5" as the regional format writes it, or a plain "2.5".
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

QDate lerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

namespace Configuracao {

std::span<const ItemConfiguracao> itens()
{
    return kItens;
}

const ItemConfiguracao &item(Chave chave)
{
    return kItens[static_cast<std::size_t>(chave)];
}

QString texto(Chave chave)
{
    const ItemConfiguracao &i = item(chave);
    return interpretado(i, guardado(i));
}

bool flag(Chave chave)
{
    const ItemConfiguracao &i = item(chave);
    const bool umZero = i.tipo == T::UmZero;
    const QString ligado = umZero ? QStringLiteral("1") : QStringLiteral("S");
    const QString desligado = umZero ? QStringLiteral("0") : QStringLiteral("N");
    const bool padrao = QLatin1String(i.padrao) == ligado;
    const QString valor = guardado(i);
    return padrao ? valor != desligado : valor == ligado;
}

int inteiro(Chave chave)
{
    const ItemConfiguracao &i = item(chave);
    if (const auto valor = lerInteiro(i, guardado(i)))
        return *valor;
    return lerInteiro(i, QLatin1String(i.padrao)).value_or(0);
}

double decimal(Chave chave)
{
    const ItemConfiguracao &i = item(chave);
    if (const auto valor = lerDecimal(guardado(i)))
        return *valor;
    return lerDecimal(QLatin1String(i.padrao)).value_or(0.0);
}

CorLegada cor(Chave chave)
{
    const ItemConfiguracao &i = item(chave);
    const CorLegada lida = CorLegada::deTexto(guardado(i));
    return lida.valida() ? lida : CorLegada::deTexto(QLatin1String(i.padrao));
}

QDate data(Chave chave)
{
    return lerData(texto(chave));
}

QString arquivoRelatorio(const QString &nome)
{
    const QString pasta = texto(Chave::RelatoriosPasta);
    return QDir(QDir(PastaPrograma()).filePath(pasta)).filePath(nome);
}

namespace {

// A named pipe or a device would block or never end.
std::optional<QFileInfo> arquivoImagem(const QString &caminho)
{
    if (caminho.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo arquivo(QDir(PastaPrograma()).filePath(QString(caminho.trimmed()).replace(u'\\', u'/')));
    if (!arquivo.isFile() || !arquivo.isReadable() || arquivo.size() > kTamanhoMaximoImagem)
        return std::nullopt;
    return arquivo;
}

} // namespace

QImage imagem(Chave chave)
{
    const std::optional<QFileInfo> arquivo = arquivoImagem(texto(chave));
    if (!arquivo)
        return {};
    QImageReader leitor(arquivo->filePath());
    leitor.setAutoTransform(true);
    return leitor.read();
}

QByteArray bytesImagem(const QString &caminho)
{
    const std::optional<QFileInfo> arquivo = arquivoImagem(caminho);
    if (!arquivo)
        return {};
    QFile file(arquivo->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kTamanhoMaximoImagem + 1);
    if (bytes.size() > kTamanhoMaximoImagem || QImage::fromData(bytes).isNull())
        return {};
    return bytes;
}

QString textoFlag(Chave chave, bool ligado)
{
    if (item(chave).tipo == T::UmZero)
        return ligado ? QStringLiteral("1") : QStringLiteral("0");
    return ligado ? QStringLiteral("S") : QStringLiteral("N");
}

QString textoDecimal(double valor)
{
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(valor, 'f', QLocale::FloatingPointShortest);
}

QString textoData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

Valores valoresAtuais()
{
    const IniFile arquivo(ArquivoConfig());
    Valores valores;
    for (const ItemConfiguracao &i : kItens)
        valores.insert(i.chave, interpretado(i, arquivo.value(secao(i), nome(i))));
    return valores;
}

Valores valoresParametros()
{
    Valores valores = valoresAtuais();
    for (const ItemConfiguracao &i : kItens)
        if (!i.parametros)
            valores.remove(i.chave);
    return valores;
}

bool gravar(const Valores &valores, QString *erro)
{
    IniFile arquivo(ArquivoConfig());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const ItemConfiguracao &i = item(it.key());
        QString valor = it.value();
        if (i.tipo == T::Senha && !valor.isEmpty()) {
            valor = Criptografar(QStringLiteral("C"), valor);
            if (valor.isEmpty())
                return falhar(erro, QStringLiteral("Não foi possível cifrar a senha."));
        }
        arquivo.setValue(secao(i), nome(i), valor);
    }
    QString motivo;
    if (!arquivo.save(&motivo))
        return falhar(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(ArquivoConfig(), motivo));
    return true;
}

bool gravar(Chave chave, const QString &valor, QString *erro)
{
    return gravar(Valores{{chave, valor}}, erro);
}

bool gravarTodas(QString *erro)
{
    return gravar(valoresAtuais(), erro);
}

} // namespace Configuracao
