#pragma once
// What the whole program shares without a class around it: the enumerations
// with the text codes the tables store for them, the further code tables and
// the program-wide globals.
//
// Every code table is a fixed array indexed from 0; where it belongs to an
// enumeration, entry i is the code of the member with ordinal i.  Codes are
// compared exactly (letter case included), as they are stored.

#include "core/uDTL.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// ---------------------------------------------------------------------------
// Enumerations and their stored codes

enum class TModoMov { mmSem, mmEntrada, mmSaida };
enum class TStatusConta { scAberto, scPago, scCancelado };
enum class TStatusVenda {
  svTodos,
  svDisponivel,
  svInativa,
  svMontando,
  svAberta,
  svCancelada,
  svFinalizada,
  svTransferida,
  svEmitidoNF,
  svAfericao,
  svReservado
};
enum class TTIpoManufatura { tmTodos, tmPropria, tmTerceiros, tmKit };
enum class TTipoConta { tcCredito, tcDebito };
enum class TTipoEntrega { teAguardando, teSaiuParaEntrega, teEntregue, teRecusada };
enum class TTipoFiltro { tfProduto, tfFornecedor };  // no stored codes
enum class TTipoGrupo { tgProduto, tgServico, tgVeiculo, tgMedicamento, tgCombustivel, tgGas, tgDiarias };
enum class TTipoNota {
  tnSem,
  tnAjuste,
  tnAvaria,
  tnCF,
  tnCMP,
  tnCNF,
  tnNF1,
  tnNFe,
  tnNFVC,
  tnSUC,
  tnTrans,
  tnVB,
  tnProducao,
  tnNFCe,
  tnCFe
};
enum class TTipoOrigem { toSem, toDocNaoFiscal, toMovimentacao, toVenda, toServico, toConta, toOrdemServico };

inline constexpr std::array<QStringView, 3> CodigosModoMov{u"-", u"E", u"S"};
inline constexpr std::array<QStringView, 3> CodigosStatusConta{u"A", u"P", u"C"};
inline constexpr std::array<QStringView, 11> CodigosStatusVenda{u"",  u"D", u"I", u"M", u"A", u"C",
                                                                u"F", u"T", u"N", u"1", u"R"};
// The sale state's caption, same order as the codes.
inline constexpr std::array<QStringView, 11> DescricoesStatusVenda{
    u"",           u"Disponível",  u"Inativo",    u"Montando", u"Aberto",   u"Cancelado",
    u"Finalizado", u"Transferido", u"Emitido NF", u"Aferição", u"Reservado"};
inline constexpr std::array<QStringView, 4> CodigosTipoManufatura{u"-", u"P", u"T", u"K"};
inline constexpr std::array<QStringView, 2> CodigosTipoConta{u"C", u"D"};
inline constexpr std::array<QStringView, 4> CodigosTipoEntrega{u"A", u"S", u"E", u"R"};
inline constexpr std::array<QStringView, 7> CodigosTipoGrupo{u"P", u"S", u"V", u"M", u"C", u"G", u"D"};
inline constexpr std::array<QStringView, 15> CodigosTipoNota{u"-",   u"AJU", u"AVA", u"CF",  u"CMP",
                                                             u"CNF", u"NF1", u"NFe", u"NVC", u"SUC",
                                                             u"TRA", u"VB",  u"PRO", u"NFCe", u"CFe"};
// The service list's situation of the services cancelled after their RPS
// went to the municipality, whose NFS-e is still to be cancelled there.
inline constexpr char kSituacaoNfseACancelar[] = "NFS-e a cancelar";
inline constexpr std::array<QStringView, 7> CodigosTipoOrigem{u"-",   u"DNF", u"MOV", u"VEN",
                                                              u"SER", u"CON", u"OS"};

// The code table of each enumeration that has one, for the generic routines below.
template <class E>
struct TabelaCodigos;  // no table: Codigo/EnumDoCodigo do not compile for E
template <>
struct TabelaCodigos<TModoMov> { static constexpr const auto& Codigos = CodigosModoMov; };
template <>
struct TabelaCodigos<TStatusConta> { static constexpr const auto& Codigos = CodigosStatusConta; };
template <>
struct TabelaCodigos<TStatusVenda> { static constexpr const auto& Codigos = CodigosStatusVenda; };
template <>
struct TabelaCodigos<TTIpoManufatura> { static constexpr const auto& Codigos = CodigosTipoManufatura; };
template <>
struct TabelaCodigos<TTipoConta> { static constexpr const auto& Codigos = CodigosTipoConta; };
template <>
struct TabelaCodigos<TTipoEntrega> { static constexpr const auto& Codigos = CodigosTipoEntrega; };
template <>
struct TabelaCodigos<TTipoGrupo> { static constexpr const auto& Codigos = CodigosTipoGrupo; };
template <>
struct TabelaCodigos<TTipoNota> { static constexpr const auto& Codigos = CodigosTipoNota; };
template <>
struct TabelaCodigos<TTipoOrigem> { static constexpr const auto& Codigos = CodigosTipoOrigem; };

// The stored code of a member: Codigo(TTipoNota::tnNFVC) == "NVC".
template <class E>
QString Codigo(E membro) {
  return TabelaCodigos<E>::Codigos.at(static_cast<std::size_t>(membro)).toString();
}

// The member whose stored code equals the text exactly; none for an unknown code.
template <class E>
std::optional<E> EnumDoCodigo(QStringView codigo) {
  const auto& tabela = TabelaCodigos<E>::Codigos;
  for (std::size_t i = 0; i < tabela.size(); ++i)
    if (tabela[i] == codigo) return static_cast<E>(i);
  return std::nullopt;
}

// The sale state's caption ("Finalizado" for svFinalizada).
QString DescricaoStatusVenda(TStatusVenda status);

// ---------------------------------------------------------------------------
// Further code tables

// Column "stMov" of the fiscal movement: being built, approved, emitted,
// cancelled, voided (the members of the movement's situation, in order).
inline constexpr std::array<QStringView, 5> SituacoesMovimentacao{u"M", u"A", u"E", u"C", u"R"};
// Consumption requests: 0 being built, 1 waiting, 3 authorised, 4 cancelled.
inline constexpr std::array<QStringView, 5> SituacoesRequisicao{u"0", u"1", u"2", u"3", u"4"};
// Service direction, indexed by ServicoSaida: entry, exit.
inline constexpr std::array<QStringView, 2> DirecoesServico{u"E", u"S"};
// Kinds of counter sale.
inline constexpr std::array<QStringView, 3> TiposVenda{u"NOR", u"ABS", u"ESP"};
// Macros recognised in the texts of natures of operation.
inline constexpr std::array<QStringView, 1> MacrosTexto{u"@dataAtual"};
// The settings group under which the schema version is stored.
inline constexpr std::array<QStringView, 1> CodigosSistemas{u"TARV"};

// The commercial units of measure: the code the product register stores,
// its name (the fiscal files' unit descriptions), and the unit kind and the
// unit code of the accounting system's import files.  The one table of the
// program: the unit lists of the screens, the SPED unit records and the
// accounting export all read it.
struct TUnidadeComercial {
  QStringView Codigo;
  QStringView Descricao;
  int Tipo;            // unit kind of the accounting export
  int CodigoContabil;  // unit code of the accounting export
};
inline constexpr std::array<TUnidadeComercial, 50> UnidadesComerciais{{
    {u"AM", u"AMPOLA", 8, 29},
    {u"BD", u"BALDE", 8, 3},
    {u"BJ", u"BANDEJA", 8, 29},
    {u"BR", u"BARRA", 8, 29},
    {u"BIS", u"BISNAGA", 8, 29},
    {u"BL", u"BLOCO", 8, 29},
    {u"BOB", u"BOBINA", 8, 29},
    {u"BOM", u"BOMBONA", 8, 29},
    {u"CTE", u"CARTELA", 8, 5},
    {u"CT", u"CENTO", 8, 4},
    {u"CJ", u"CONJUNTO", 8, 29},
    {u"CM", u"CENTIMETRO", 8, 29},
    {u"CM2", u"CENTIMETRO QUADRADO", 8, 29},
    {u"CX", u"CAIXA", 8, 6},
    {u"DZ", u"DUZIA", 8, 8},
    {u"EMB", u"EMBALAGEM", 8, 9},
    {u"FD", u"FARDO", 8, 11},
    {u"FL", u"FOLHA", 8, 29},
    {u"FR", u"FRASCO", 8, 29},
    {u"GL", u"GALÃO", 8, 13},
    {u"GF", u"GARRAFA", 8, 12},
    {u"G", u"GRAMAS", 8, 29},
    {u"JG", u"JOGO", 8, 29},
    {u"KG", u"QUILOGRAMA", 6, 14},
    {u"KIT", u"KIT", 8, 29},
    {u"LT", u"LATA", 8, 29},
    {u"L", u"LITRO", 1, 17},
    {u"M", u"METRO", 2, 21},
    {u"M2", u"METRO QUADRADO", 3, 18},
    {u"M3", u"METRO CÚBICO", 4, 19},
    {u"MIL", u"MILHEIRO", 8, 20},
    {u"ML", u"MILILITRO", 8, 29},
    {u"MWH", u"MEGAWATT HORA", 8, 29},
    {u"PCT", u"PACOTE", 8, 23},
    {u"PAL", u"PALETE", 8, 29},
    {u"PAR", u"PARES", 5, 24},
    {u"PC", u"PEÇA", 8, 25},
    {u"PT", u"POTE", 8, 29},
    {u"K", u"QUILATE", 8, 29},
    {u"RES", u"RESMA", 8, 26},
    {u"RO", u"ROLO", 8, 29},
    {u"SC", u"SACO", 8, 27},
    {u"SCL", u"SACOLA", 8, 29},
    {u"TB", u"TAMBOR", 8, 29},
    {u"TNQ", u"TANQUE", 8, 29},
    {u"TON", u"TONELADA", 8, 28},
    {u"TBO", u"TUBO", 8, 29},
    {u"UN", u"UNIDADE", 8, 29},
    {u"VAS", u"VASILHAME", 8, 29},
    {u"VD", u"VIDRO", 8, 30},
}};
// The codes alone, in the table's order.
inline constexpr std::array<QStringView, 50> UnidadesMedida = [] {
  std::array<QStringView, 50> codigos{};
  for (std::size_t i = 0; i < codigos.size(); ++i) codigos[i] = UnidadesComerciais[i].Codigo;
  return codigos;
}();
// The row of a unit code, compared trimmed and in upper case ("kg" is KG);
// null for a code outside the table.
const TUnidadeComercial* UnidadeComercial(QStringView codigo);

// The name of a unit code ("KG" → "QUILOGRAMA"); empty for an unknown code.
QString DescricaoUnidadeMedida(QStringView codigo);

// ---------------------------------------------------------------------------
// Program-wide globals.  They live for the whole run and are touched only on
// the user-interface thread.  Texts start empty, numbers at 0, Booleans false,
// references absent.

class TMDI;
class TControleCaixa;
class TConfigIni;
class ATEF;
class ISat;

extern QString IdOperadorLogado;     // the logged-in operator's numeric id as text
extern QString NomeOperadorLogado;   // the logged-in operator's user name
extern QString ModoMovimentacao;     // "E" or "S" for the movement screen about to open
extern QString TipoContaAtual;       // "C" receivable or "D" payable
extern bool ContasBaixadas;          // account reports show settled (true) or open accounts
extern std::int32_t SequenciaItem;   // running number of the items of the NF-e movement screens
extern std::int32_t IdCaixaAtual;    // the station's till id from the settings file
extern std::int32_t VersaoBDGlobal;  // the schema version the program expects
extern bool ModoVendaDireta;         // the sales screen works as a direct sale (true) or on orders
extern bool ConexaoOk;               // the database check passed
extern bool MultiplosEstoques;       // more than one stock location exists
extern bool AberturaAtiva;           // the opening animation still plays
extern TEmpresa Empresa;             // the company's data, read by most screens and documents
extern bool ServicoSaida;            // service screens: false entries, true exits
extern std::int32_t ProximoItemServico;  // number of the next new service item

extern QString ArquivoEmpresa;       // full path of the chosen company file
extern std::int32_t CodigoSistema;   // the program's numeric code, key of the text cipher

// Single instances.  The registry, the till and the settings own themselves
// (GetInstance); these only point at them.  The card-payment and SAT
// implementations are held here and released at exit.
extern TMDI* MDIGlobal;
extern TControleCaixa* ControleCaixaGlobal;
extern TConfigIni* ConfigIniGlobal;
extern std::shared_ptr<ATEF> TEFGlobal;  // absent when no card payment is configured
extern std::shared_ptr<ISat> SATGlobal;
