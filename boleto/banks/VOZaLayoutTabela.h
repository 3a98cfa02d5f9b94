#pragma once
// What the table-driven layouts of the smaller banks and cooperatives share
// on top of the engine: their occurrence tables (code, kind and text for
// each layout, a kind read back as its code's text), their reason tables by
// kind, the beneficiary of a return taken from the file only when the
// component asks for it (and checked against the file otherwise), and the
// walk of the segments T and U of a CNAB 240 return.

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace VOZaLayoutTabela {

// Return occurrences of a bank: one table per layout and one both share
// (the layout's is searched first, both ways).  A code no table lists reads
// as TipoPadrao (toRetornoOutrasOcorrencias); a kind no table lists as
// CodigoPadrao ("02"); the text of a kind is the text of its code, so an
// unlisted kind reads as the default code's text.
class TOcorrenciasTabela {
 public:
  TOcorrenciasTabela(std::vector<VOZaCNAB::TOcorrencia> C240, std::vector<VOZaCNAB::TOcorrencia> C400,
                     std::vector<VOZaCNAB::TOcorrencia> Comum = {},
                     TVOZaTipoOcorrencia TipoPadrao = toRetornoOutrasOcorrencias, int CodigoPadrao = 2);
  TVOZaTipoOcorrencia Tipo(TVOZaLayoutRemessa Layout, int Codigo) const;
  // Two digits.
  QString Codigo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const;
  // The text of the kind's code; empty when that code has no row.
  QString Descricao(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const;
  // The rows a layout reads: its own, then the shared ones.
  std::vector<VOZaCNAB::TOcorrencia> Linhas(TVOZaLayoutRemessa Layout) const;

 private:
  const std::vector<VOZaCNAB::TOcorrencia>& DoLayout(TVOZaLayoutRemessa Layout) const {
    return Layout == c240 ? fC240 : fC400;
  }
  std::vector<VOZaCNAB::TOcorrencia> fC240, fC400, fComum;
  TVOZaTipoOcorrencia fTipoPadrao;
  int fCodigoPadrao;
};

// Reasons (rejection, settlement, write-off) of the kinds that list them;
// a kind or a reason not listed reads as the empty text.
struct TGrupoMotivosTabela {
  std::vector<TVOZaTipoOcorrencia> Tipos;
  std::vector<VOZaCNAB::TMotivo> Motivos;
};
class TMotivosTabela {
 public:
  explicit TMotivosTabela(std::vector<TGrupoMotivosTabela> Grupos) : fGrupos(std::move(Grupos)) {}
  QString Descricao(TVOZaTipoOcorrencia Tipo, int Codigo) const;

 private:
  std::vector<TGrupoMotivosTabela> fGrupos;
};

// The beneficiary a return names; a field left unset is not in the file.
struct TCedenteRetorno {
  std::optional<QString> Nome, CNPJCPF, Agencia, AgenciaDigito, Conta, ContaDigito, CodigoCedente, Convenio;
  std::optional<TVOZaPessoaCedente> TipoInscricao;
};
// With the component's LeCedenteRetorno the beneficiary is taken from the
// file (the kind first, so the CNPJ/CPF is validated by it).  Without it
// nothing is written and the file must be the beneficiary's: a CNPJ/CPF the
// file carries must be the beneficiary's digits, and an agency and account
// it carries must be the beneficiary's, compared as numbers (a blank or
// non-numeric one is nobody's).  A mismatch raises before anything is read.
void TomarOuConferirCedente(TVOZaBancoClass& Banco, const TCedenteRetorno& DoArquivo);

// The message of a file of another bank: the file's name directly followed
// by "não é um arquivo de retorno do " (or "da ", for a bank whose name is
// feminine) and the bank's name.
[[noreturn]] void NaoEhRetornoDoBanco(TVOZaBancoClass& Banco, bool Feminino = false);

// The detail lines of a CNAB 240 return (second to the one before the
// last) with "3" at position 8: a segment T starts a new title of the
// component's list, any other segment fills the last one (a segment before
// the first T is skipped).
void PercorrerSegmentosTU(TVOZaBoleto& Boleto, const QStringList& Linhas,
                          const std::function<void(const VOZaCNAB::TLinhaRetorno&, TVOZaTitulo&)>& SegmentoT,
                          const std::function<void(const VOZaCNAB::TLinhaRetorno&, TVOZaTitulo&)>& SegmentoU);

// The remainder by 11 of the digits of Numero weighted 9 down to 2 from the
// rightmost one, cycling back to 9 after 2 (the nosso-número digit of the
// layouts that take the remainder itself).  A character that is not a
// digit raises.
int RestoModulo11Pesos9a2(const QString& Numero);

// The beneficiary box "agency-digit/account-digit" with the account read as
// a number in 8 digits.
QString CampoAgenciaConta8(const TVOZaCedente& Cedente);

// Quantos two-character reasons from De: each that is not blank goes as
// read into MotivoRejeicaoComando and its text (the bank's, for the title's
// kind; a reason that is not a number asked as 0) into
// DescricaoMotivoRejeicaoComando.
void LerMotivos(TVOZaBancoClass& Banco, const VOZaCNAB::TLinhaRetorno& Linha, TVOZaTitulo& Titulo, int De,
                int Quantos);

}  // namespace VOZaLayoutTabela
