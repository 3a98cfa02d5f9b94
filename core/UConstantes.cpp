/*
 * Defines the program-wide globals with their starting values and the lookups over the code
 * tables, which read only constant arrays and need no set-up.
 */
#include "core/UConstantes.h"

QString IdOperadorLogado;
QString NomeOperadorLogado;
QString ModoMovimentacao;
QString TipoContaAtual;
bool ContasBaixadas = false;
std::int32_t SequenciaItem = 0;
std::int32_t IdCaixaAtual = 0;
std::int32_t VersaoBDGlobal = 0;
bool ModoVendaDireta = false;
bool ConexaoOk = false;
bool MultiplosEstoques = false;
bool AberturaAtiva = false;
TEmpresa Empresa;
bool ServicoSaida = false;
std::int32_t ProximoItemServico = 0;

QString ArquivoEmpresa;
std::int32_t CodigoSistema = 0;

TMDI* MDIGlobal = nullptr;
TControleCaixa* ControleCaixaGlobal = nullptr;
TConfigIni* ConfigIniGlobal = nullptr;
std::shared_ptr<ATEF> TEFGlobal;
std::shared_ptr<ISat> SATGlobal;

QString DescricaoStatusVenda(TStatusVenda status) {
  // at() throws std::out_of_range for a value past svReservado, the last of 11 entries.
  return DescricoesStatusVenda.at(static_cast<std::size_t>(status)).toString();
}

QString DescricaoUnidadeMedida(QStringView codigo) {
  // Compares exactly: "kg" gives an empty text here, while UnidadeComercial finds KG.
  for (const TUnidadeComercial& u : UnidadesComerciais)
    if (u.Codigo == codigo) return u.Descricao.toString();
  return {};
}

const TUnidadeComercial* UnidadeComercial(QStringView codigo) {
  const QString chave = codigo.trimmed().toString().toUpper();
  // The pointer leads into the constant table, so it stays valid and is not to be freed.
  for (const TUnidadeComercial& u : UnidadesComerciais)
    if (u.Codigo == chave) return &u;
  return nullptr;
}
