/*
 * Replaces the parts of the driver that would need a real printer with recorders, while the
 * command path of the base class still runs over the component's device. An operation appends its
 * text to Chamadas and then raises if its name is listed in FalharEm, so a caller sees both the
 * attempt and the failure. Commands go through EnviaComando_ECF, which leaves the sent frame and
 * the raw answer in the base's fields. TComponenteTeste creates this driver for ecfFiscNET, and
 * D() reaches it afterwards.
 */
#pragma once
// Test driver of the fiscal printer component: its frame is the command and
// a LF, the answer ends at a LF.  The printer operations the tests look at
// are recorded as "Name(args)" in Chamadas; Estado answers EstadoFixo.

#include "devices/EstacaoTeste.h"
#include "ecf/voza/VURaDOR.h"
#include "testsupport/PtyPair.h"

namespace vuradorteste {

class TDriverTeste : public TVURaDORClass {
 public:
  using TVURaDORClass::TVURaDORClass;
  QStringList Chamadas;
  TVURaDOREstado EstadoFixo = estLivre;
  QStringList LinhasX, LinhasMF;
  int TimeOutVisto = -1;
  QStringList FalharEm;  // operations that raise

  void SetMFD(bool v) { fpMFD = v; }
  void SetRFDID(const QString& v) { fpRFDID = v; }
  void SetModeloStr(const QString& v) { fpModeloStr = v; }

  TVURaDOREstado Estado() override { return EstadoFixo; }
  void ReducaoZ(const QDateTime&) override { C(QStringLiteral("ReducaoZ")); }
  void LeituraX() override { C(QStringLiteral("LeituraX")); }
  void CancelaCupom(int n) override { C(QStringLiteral("CancelaCupom(%1)").arg(n)); }
  void FechaRelatorio() override { C(QStringLiteral("FechaRelatorio")); }
  void FechaCupom(const QByteArray& o, int b) override { C(QStringLiteral("FechaCupom(%1, %2)").arg(QString::fromLatin1(o)).arg(b)); }
  void AbreNaoFiscal(const QString&, const QString&, const QString&) override { C(QStringLiteral("AbreNaoFiscal")); }
  void RegistraItemNaoFiscal(const QString& c, double v, const QByteArray&) override {
    C(QStringLiteral("RegistraItemNaoFiscal(%1, %2)").arg(c).arg(v));
  }
  void SubtotalizaCupom(double v, const QByteArray&) override { C(QStringLiteral("SubtotalizaCupom(%1)").arg(v)); }
  void EfetuaPagamento(const QString& c, double v, const QByteArray&, bool, int m) override {
    C(QStringLiteral("EfetuaPagamento(%1, %2, %3)").arg(c).arg(v).arg(m));
  }
  void LinhaRelatorioGerencial(const QByteArray& l, int b) override {
    C(QStringLiteral("LinhaRelatorioGerencial(%1, %2)").arg(QString::fromLatin1(l.toHex())).arg(b));
  }
  void LeituraXSerial(QStringList& l) override { l = LinhasX; }
  void LeituraMemoriaFiscalSerial(int a, int b, QStringList& l, bool) override {
    C(QStringLiteral("LeituraMemoriaFiscalSerial(%1, %2)").arg(a).arg(b));
    l = LinhasMF;
  }
  void ArquivoMFD_DLL(const QDateTime& a, const QDateTime& b, const QByteArray& nome, const TVURaDORTiposDocumento& d,
                      TVURaDORFinalidadeMFD f) override {
    // Day and month are enough to tell the calls for successive days apart; a document set without
    // docTodos is written as ?.
    C(QStringLiteral("ArquivoMFD_DLL(%1, %2, %3, %4, %5)")
          .arg(a.toString(QStringLiteral("dd/MM")), b.toString(QStringLiteral("dd/MM")), QString::fromLocal8Bit(nome))
          .arg(d.count(docTodos) ? QStringLiteral("docTodos") : QStringLiteral("?"))
          .arg(int(f)));
  }

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override {
    TimeOutVisto = TimeOut();
    ComandoEnviado.clear();
    RespostaComando.clear();
    const QByteArray frame = cmd + '\n';
    while (!TransmitirComando(frame)) {
    }
    // Set after the transmission, so a frame that failed to go out leaves ComandoEnviado empty.
    ComandoEnviado = frame;
    AguardaResposta();
    // VerificaFimLeitura ends the wait at a LF, and that LF is cut here; RespostaComando itself
    // keeps it.
    return RespostaComando.left(RespostaComando.size() - 1);
  }
  bool VerificaFimLeitura(QByteArray& r, QDateTime&) override { return r.endsWith('\n'); }

 private:
  void C(const QString& chamada) {
    Chamadas << chamada;
    // The name is the text before the parenthesis. Without one, as in LeituraX, indexOf gives -1
    // and left(-1) returns the whole text.
    if (FalharEm.contains(chamada.left(chamada.indexOf(QLatin1Char('('))))) throw EVURaDORErro(QStringLiteral("falhou: ") + chamada);
  }
};

// The component whose FiscNET model takes the test driver.
class TComponenteTeste : public TVURaDORComponente {
 public:
  // Throws std::bad_cast while another driver is in place, so SetModelo(ecfFiscNET) comes first.
  TDriverTeste& D() { return dynamic_cast<TDriverTeste&>(ECF()); }

 protected:
  std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo m) override {
    if (m == ecfFiscNET) return std::make_unique<TDriverTeste>(this);
    return TVURaDORComponente::CriarDriver(m);
  }
};

}  // namespace vuradorteste
