#pragma once
// The counter sale's NFC-e emitter: the program's TEmissorNFe (configured for
// NFC-e emission by the factory at every call) behind the sale screen's
// interface.  An exception of the component while loading, sending or
// querying (authority unreachable, time-out, schema) becomes a failed result
// with its Portuguese message, so that the screen's failure path runs.

#include "documents/uEmissorNFe.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "core/UGetSerial.h"
#include "voza/base/Exception.h"

class TEmissorNFeVenda : public IEmissorNFe {
 public:
  explicit TEmissorNFeVenda(TEmissorNFe& emissor) : fEmissor(emissor) {}
  // The emitter of the factory, for NFC-e emission on the connection.
  static std::shared_ptr<IEmissorNFe> Criar(QSqlDatabase conector) {
    return std::make_shared<TEmissorNFeVenda>(TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFCe, conector, uEmissorNFe::toEmissao));
  }

  TReturnBoolean CarregarPelaChave(const QString& Chave) override {
    return Protegido<TReturnBoolean>([&] { return fEmissor.CarregarPelaChave(uEmissorNFe::txNFe, Chave); });
  }
  TReturnBoolean LerArquivoXML(const QString& Arquivo) override { return fEmissor.LerArquivoXML(Arquivo); }
  bool ValidarRegrasdeNegocios(QString& Erros) override { return fEmissor.ValidarRegrasdeNegocios(Erros); }
  TReturnBoolean Enviar(int Lote, bool Imprimir, bool Sincrono) override {
    return Protegido<TReturnBoolean>([&] { return fEmissor.Enviar(Lote, Imprimir, Sincrono); });
  }
  bool DuplicidadeNFe() override { return fEmissor.DuplicidadeNFe(); }
  bool EnviadaSemResposta() override { return fEmissor.EnviadaSemResposta(); }
  TReturnBoolean VerificarNFe() override {
    return Protegido<TReturnBoolean>([&] {
      TReturnBoolean r = fEmissor.VerificarNFe();
      // The screen takes "no error" as authorised: a note the authority
      // does not hold (217) is not.
      if (!r.HasError && !r.Value) r.HasError = true;
      return r;
    });
  }
  void GravarXML(const QString& Caminho) override { fEmissor.GravarXML(Caminho); }
  TReturnBoolean EnviarEmail(const QString& Email) override {
    return Protegido<TReturnBoolean>([&] { return fEmissor.EnviarEmail(QString(), Email); });
  }
  TReturnInteger CancelarNFe(const QString& Motivo) override {
    return Protegido<TReturnInteger>([&] { return fEmissor.CancelarNFe(Motivo); });
  }
  void GravarEvento(TTipoEventoNFe, const QString& Caminho) override { fEmissor.GravarEvento(teCancelamento, Caminho); }
  void Imprimir() override { fEmissor.Imprimir(); }
  void ImprimirCancelado() override { fEmissor.ImprimirCancelado(); }
  TVOZaNFe* GetVOZaNFe() override { return &fEmissor.GetVOZaNFe(); }
  TEmissorNFe& Emissor() { return fEmissor; }

 private:
  template <class R, class F>
  static R Protegido(F&& f) {
    try {
      return f();
    } catch (const std::exception& e) {
      // The whole text to the error log; the cashier sees its first line,
      // the component's Portuguese reason (the transport's detail follows).
      const QString texto = MensagemDe(e);
      GravarLogErro(QStringLiteral("TEmissorNFe: ") + texto);
      R r;
      if constexpr (std::is_same_v<R, TReturnInteger>) r.Value = -1;
      r.Mensage = texto.section(QLatin1Char('\n'), 0, 0).trimmed();
      if (r.Mensage.isEmpty()) r.Mensage = QString::fromUtf8("Falha na comunicação com a Sefaz.");
      return r;
    }
  }
  TEmissorNFe& fEmissor;
};
