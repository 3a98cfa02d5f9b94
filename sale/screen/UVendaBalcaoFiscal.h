#pragma once
// The fiscal documents the counter-sale screen issues through subsystems
// that come later, each behind a registration point installed once (by app
// or by the subsystem that builds it):
//   - IPAFVendaBalcao: the PAF-ECF's fiscal-day checks, the sale's fiscal
//     coupon and the X and Z readings (TPAF).  While empty the printer is
//     not connected ("A impressora fiscal não está disponível nesta
//     versão.") and the coupon fails with that text.
//   - IEmissorNFe: the configured NFC-e emitter (TEmissorNFeFactory).  While
//     empty obtaining it raises "TEmissorNFeFactory.GetEmissorNFe: " and the
//     reason.
//   - IRaizXML: the NFC-e builder over the movement tables (TRaizXML, on the
//     emitter's NF-e component: IEmissorNFe::GetVOZaNFe).  While empty it
//     builds nothing (Salvar false).
// The fiscal printer itself is IECFVenda (shell/forms/UPrincipal.h) and the
// SAT is SATGlobal (core/uDtoSAT.h).

#include "core/uReturnCustom.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>

class TVenda;
class TVOZaNFe;

class IPAFVendaBalcao {
 public:
  virtual ~IPAFVendaBalcao() = default;
  // True when the printer answers (it shows its own messages otherwise).
  virtual bool ChecaConexao(bool Mensagem) = 0;
  // True when the fiscal day is open; otherwise shows "A ECF já foi
  // encerrada." and returns false.
  virtual bool ChecaDiaFiscalAberto() = 0;
  // Prints the sale's fiscal coupon; Value true on success, Mensage on failure.
  virtual TReturnBoolean EmitirCF(TVenda& Venda) = 0;
  // Prints the sale's coupon and books its movement as the printer holds
  // it: finished with the printer's counters, or cancelled with its
  // accounts, or left pending when the printer cannot be asked; commits.
  // Value true when the coupon was issued; Mensage for the cashier (an
  // error when HasError).  By default EmitirCF, then the movement finished
  // or cancelled by its result.
  virtual TReturnBoolean EmitirCupomVenda(TVenda& Venda, QSqlDatabase Conector);
  // Before another document goes to the printer (a cancel of its last
  // coupon too): the coupons it left in doubt settled by what it records.
  // Empty when none is left; else why nothing may be sent, for Documento.
  virtual QString PendenciaAntesDe(const QString&) { return {}; }
  virtual void LeituraX() = 0;
  // Issues the Z reduction and records it.
  virtual void ReducaoZ(bool Forcada) = 0;
};

// Kinds of document event the screen stores.
enum class TTipoEventoNFe { teCancelamento };

class IEmissorNFe {
 public:
  virtual ~IEmissorNFe() = default;
  // Loads the stored document of that key; HasError and Mensage on failure.
  virtual TReturnBoolean CarregarPelaChave(const QString& Chave) = 0;
  // Loads the file; "Arquivo não encontrado.", "Arquivo não é válido." on failure.
  virtual TReturnBoolean LerArquivoXML(const QString& Arquivo) = 0;
  // True when the loaded document passes the business rules, else Erros lists them.
  virtual bool ValidarRegrasdeNegocios(QString& Erros) = 0;
  // Sends the loaded document for authorisation; HasError and Mensage when
  // it is not authorised.
  virtual TReturnBoolean Enviar(int Lote, bool Imprimir, bool Sincrono) = 0;
  // True when the last rejection says the document was already sent.
  virtual bool DuplicidadeNFe() = 0;
  // True when the last Enviar left the document posted without an answer:
  // its number and key stay with the sale until the authority is asked.
  virtual bool EnviadaSemResposta() { return false; }
  // Queries the authority for the loaded document; no error when authorised
  // and its document at hand.  Value with an error: the key is authorised
  // but the document it holds is not at hand (nothing to store; a cancel
  // still goes).
  virtual TReturnBoolean VerificarNFe() = 0;
  // Stores the authorised XML (empty path: the default folder).
  virtual void GravarXML(const QString& Caminho) = 0;
  virtual TReturnBoolean EnviarEmail(const QString& Email) = 0;
  // Cancels the loaded document; on error Value is the authority's code and
  // Mensage its text.
  virtual TReturnInteger CancelarNFe(const QString& Motivo) = 0;
  virtual void GravarEvento(TTipoEventoNFe Tipo, const QString& Caminho) = 0;
  virtual void Imprimir() = 0;
  virtual void ImprimirCancelado() = 0;
  // The emitter's NF-e component, configured for its model, that the
  // document builder fills; none by default.
  virtual TVOZaNFe* GetVOZaNFe() { return nullptr; }
};

class IRaizXML {
 public:
  virtual ~IRaizXML() = default;
  virtual void SetMovimentacao(std::int64_t IdMovimentacao) = 0;
  // Builds the NFC-e of the movement and writes its XML file (FileName);
  // false when it cannot (Mensagem then says why).
  virtual bool Salvar() = 0;
  virtual QString Mensagem() const { return QString(); }
  virtual QString FileName() const = 0;
};

using TFabricaEmissorNFe = std::function<std::shared_ptr<IEmissorNFe>(QSqlDatabase)>;
using TFabricaRaizXML = std::function<std::unique_ptr<IRaizXML>(QSqlDatabase, IEmissorNFe&)>;

// Each setter installs the implementation (null: the inert one again) and
// gives back the one it replaces (null when none was installed).
std::unique_ptr<IPAFVendaBalcao> DefinirPAFVendaBalcao(std::unique_ptr<IPAFVendaBalcao> paf);
TFabricaEmissorNFe DefinirEmissorNFe(TFabricaEmissorNFe fabrica);
TFabricaRaizXML DefinirRaizXML(TFabricaRaizXML fabrica);

IPAFVendaBalcao& PAFVendaBalcao();
// The NFC-e emitter; raises Exception "TEmissorNFeFactory.GetEmissorNFe: "
// and the reason when there is none.
std::shared_ptr<IEmissorNFe> GetEmissorNFe(QSqlDatabase conector);
std::unique_ptr<IRaizXML> CriarRaizXML(QSqlDatabase conector, IEmissorNFe& emissor);
