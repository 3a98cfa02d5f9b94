#pragma once
// Test stand-in of the fiscal printer component: every call is recorded as
// "Name(arg, arg...)" in Chamadas (amounts with two decimals); readers answer
// the public fields; Falhar names a call that raises EVURaDORErro with
// Mensagem.  Files the component writes get ConteudoArquivo, unless
// NaoGravar is set.  Registered as the component's maker for the life of a
// TVURaDORInstalado, which keeps the last one made in Atual.

#include "devices/VOZaDevice.h"
#include "ecf/UVURaDOR.h"

#include <QtCore/QFile>

namespace ecftest {

class TVURaDORTeste : public TVURaDOR {
 public:
  QStringList Chamadas;
  QString Falhar;
  QString Mensagem = QStringLiteral("Falha na impressora.");
  TVURaDOREstado FEstado = estLivre;
  bool FAtivo = false;
  QList<TVURaDORAliquota> FAliquotas;
  QList<TVURaDORFormaPagamento> FFormas;
  QList<TVURaDORRelatorioGerencial> FRelatorios;
  QList<TVURaDORComprovanteNaoFiscal> FComprovantes;
  TVURaDORInfoRodapeCupom FRodape;
  QString FNumCupom = QStringLiteral("000123"), FNumSerie = QStringLiteral("UR0123456789"),
          FModelo = QStringLiteral("URANO - URANO/1EFC"), FSubModelo, FVersao = QStringLiteral("4.00"),
          FNumECF = QStringLiteral("001"), FDadosZ;
  QList<double> Subtotais;  // answered in turn by Subtotal (the last repeats)
  QDateTime FDataHora = QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30));
  QStringList LinhasMFD{QStringLiteral("MFD 1"), QStringLiteral("MFD 2")};
  QByteArray ConteudoArquivo = "linha 1\r\nlinha 2\r\nrodape do componente\r\n";
  bool NaoGravar = false;
  TVURaDORModelo FModeloECF = ecfNenhum;
  QString FPorta;
  RERUzAvavod FDevice;

  void SetModelo(TVURaDORModelo v) override { FModeloECF = v; }
  TVURaDORModelo Modelo() const override { return FModeloECF; }
  void SetPorta(const QString& v) override { FPorta = v; }
  QString Porta() const override { return FPorta; }
  RERUzAvavod& Device() override { return FDevice; }

  void Ativar() override {
    C(QStringLiteral("Ativar()"));
    FAtivo = true;
  }
  void Desativar() override {
    C(QStringLiteral("Desativar()"));
    FAtivo = false;
  }
  bool Ativo() override { return FAtivo; }
  TVURaDOREstado Estado() override { return FEstado; }

  void AbreCupom(const QString& a, const QString& b, const QString& c, bool d) override {
    C(QStringLiteral("AbreCupom(%1, %2, %3, %4)").arg(a, b, c, B(d)));
  }
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& Aliquota, double Qtd, double VU,
                 double Valor, const QString& Un, const QString& Tipo, const QString& DA, int Dep) override {
    C(QStringLiteral("VendeItem(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
          .arg(Codigo, Descricao, Aliquota, F(Qtd), F(VU), F(Valor), Un, Tipo, DA)
          .arg(Dep));
  }
  const TVURaDORAliquota* AchaICMSAliquota(double a, QChar t) override {
    C(QStringLiteral("AchaICMSAliquota(%1, '%2')").arg(F(a), QString(t)));
    for (const TVURaDORAliquota& x : FAliquotas)
      if (qAbs(x.Aliquota - a) < 0.001 && (t == QLatin1Char(' ') || x.Tipo == t)) return &x;
    return nullptr;
  }
  void SubtotalizaCupom(double v, const QByteArray& m) override {
    C(QStringLiteral("SubtotalizaCupom(%1, %2)").arg(F(v), QString::fromLatin1(m)));
  }
  const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& d, bool e, bool c, bool a) override {
    C(QStringLiteral("AchaFPGDescricao(%1, %2, %3, %4)").arg(d, B(e), B(c), B(a)));
    for (const TVURaDORFormaPagamento& f : FFormas)
      if (f.Descricao.left(d.size()).compare(d, c ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) return &f;
    return nullptr;
  }
  void EfetuaPagamento(const QString& cod, double v, const QByteArray& o, bool i, int m) override {
    C(QStringLiteral("EfetuaPagamento(%1, %2, %3, %4, %5)").arg(cod, F(v), QString::fromLatin1(o), B(i)).arg(m));
  }
  void IdentificaConsumidor(const QString& a, const QString& b, const QString& c) override {
    C(QStringLiteral("IdentificaConsumidor(%1, %2, %3)").arg(a, b, c));
  }
  void FechaCupom(const QByteArray& o, int i) override {
    C(QStringLiteral("FechaCupom(%1, %2)").arg(QString::fromLatin1(o)).arg(i));
  }
  void CancelaCupom(int n) override { C(QStringLiteral("CancelaCupom(%1)").arg(n)); }
  void CancelaItemVendido(int n) override { C(QStringLiteral("CancelaItemVendido(%1)").arg(n)); }
  void AbreCupomVinculado(const QString& coo, const QString& cod, double v) override {
    C(QStringLiteral("AbreCupomVinculado(%1, %2, %3)").arg(coo, cod, F(v)));
  }
  void LinhaCupomVinculado(const QByteArray& l) override {
    C(QStringLiteral("LinhaCupomVinculado(%1)").arg(QString::fromLatin1(l)));
  }
  void FechaRelatorio() override { C(QStringLiteral("FechaRelatorio()")); }
  void AbreGaveta() override { C(QStringLiteral("AbreGaveta()")); }
  void CarregaRelatoriosGerenciais() override { C(QStringLiteral("CarregaRelatoriosGerenciais()")); }
  const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& d, bool, bool) override {
    for (const TVURaDORRelatorioGerencial& r : FRelatorios)
      if (r.Descricao.compare(d, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
  }
  void ProgramaRelatoriosGerenciais(const QString& d, const QString& p) override {
    C(QStringLiteral("ProgramaRelatoriosGerenciais(%1, %2)").arg(d, p));
    FRelatorios.append(TVURaDORRelatorioGerencial{QString::number(FRelatorios.size() + 1), d, 0});
  }
  void RelatorioGerencial(const QStringList& l, int v, int i) override {
    C(QStringLiteral("RelatorioGerencial(%1, %2, %3)").arg(l.join(QLatin1Char('|'))).arg(v).arg(i));
  }
  void CarregaComprovantesNaoFiscais() override { C(QStringLiteral("CarregaComprovantesNaoFiscais()")); }
  const QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscais() override { return FComprovantes; }
  void ProgramaComprovanteNaoFiscal(const QString& d, const QString& t, const QString& p) override {
    C(QStringLiteral("ProgramaComprovanteNaoFiscal(%1, %2, %3)").arg(d, t, p));
    TVURaDORComprovanteNaoFiscal c;
    c.Indice = QString::number(FComprovantes.size() + 1);
    c.Descricao = d;
    FComprovantes.append(c);
  }
  void Sangria(double v, const QByteArray& o, const QString& d, const QString& f, int i) override {
    C(QStringLiteral("Sangria(%1, %2, %3, %4, %5)").arg(F(v), QString::fromLatin1(o), d, f).arg(i));
  }
  void Suprimento(double v, const QByteArray& o, const QString& d, const QString& f, int i) override {
    C(QStringLiteral("Suprimento(%1, %2, %3, %4, %5)").arg(F(v), QString::fromLatin1(o), d, f).arg(i));
  }
  void LerTotaisAliquota() override { C(QStringLiteral("LerTotaisAliquota()")); }
  const QList<TVURaDORAliquota>& Aliquotas() override { return FAliquotas; }
  void LerTotaisFormaPagamento() override { C(QStringLiteral("LerTotaisFormaPagamento()")); }
  const QList<TVURaDORFormaPagamento>& FormasPagamento() override { return FFormas; }

  QString NumCupom() override { return FNumCupom; }
  QString NumCCF() override { return QStringLiteral("000045"); }
  QString NumCDC() override { return QStringLiteral("0003"); }
  QString NumCRO() override { return QStringLiteral("002"); }
  QString NumCRZ() override { return QStringLiteral("0012"); }
  QString NumGNF() override { return QStringLiteral("000010"); }
  QString NumGRG() override { return QStringLiteral("000004"); }
  QString NumECF() override { return FNumECF; }
  QString NumSerie() override { return FNumSerie; }
  QString NumVersao() override { return FVersao; }
  QString UsuarioAtual() override { return QStringLiteral("01"); }
  QString MFAdicional() override { return QString(); }
  QString ModeloStr() override { return FModelo; }
  QString SubModeloECF() override { return FSubModelo; }
  QDateTime DataHora() override { return FDataHora; }
  QDateTime DataHoraSB() override {
    C(QStringLiteral("DataHoraSB()"));
    return QDateTime(QDate(2023, 5, 2), QTime(8, 9, 10));
  }
  QDateTime DataMovimento() override { return QDateTime(FDataHora.date(), QTime()); }
  double GrandeTotal() override { return 1234.5; }
  double Subtotal() override {
    if (Subtotais.isEmpty()) return 0;
    return Subtotais.size() > 1 ? Subtotais.takeFirst() : Subtotais.first();
  }
  TVURaDORInfoRodapeCupom& InfoRodapeCupom() override { return FRodape; }
  QString DadosUltimaReducaoZ() override {
    C(QStringLiteral("DadosUltimaReducaoZ()"));
    return FDadosZ;
  }

  void LeituraX() override { C(QStringLiteral("LeituraX()")); }
  void ReducaoZ(const QDateTime& d) override { C(QStringLiteral("ReducaoZ(%1)").arg(D(d))); }
  void LeituraMFDSerial(int a, int b, QStringList& l, const TVURaDORTiposDocumento&) override {
    C(QStringLiteral("LeituraMFDSerial(%1, %2)").arg(a).arg(b));
    l = LinhasMFD;
  }
  void LeituraMFDSerial(const QDateTime& a, const QDateTime& b, QStringList& l, const TVURaDORTiposDocumento&) override {
    C(QStringLiteral("LeituraMFDSerial(%1, %2)").arg(D(a), D(b)));
    l = LinhasMFD;
  }
  void ArquivoMFD_DLL(const QDateTime& a, const QDateTime& b, const QByteArray& n, const TVURaDORTiposDocumento&,
                      TVURaDORFinalidadeMFD f) override {
    C(QStringLiteral("ArquivoMFD_DLL(%1, %2, %3, %4)").arg(D(a), D(b), Nome(n)).arg(int(f)));
    Gravar(QString::fromLocal8Bit(n));
  }
  void ArquivoMFD_DLL(int a, int b, const QByteArray& n, const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD f,
                      TVURaDORTipoContador t) override {
    C(QStringLiteral("ArquivoMFD_DLL(%1, %2, %3, %4, %5)").arg(a).arg(b).arg(Nome(n)).arg(int(f)).arg(int(t)));
    Gravar(QString::fromLocal8Bit(n));
  }
  void PafMF_LMFS_Impressao(int a, int b) override { C(QStringLiteral("PafMF_LMFS_Impressao(%1, %2)").arg(a).arg(b)); }
  void PafMF_LMFC_Impressao(int a, int b) override { C(QStringLiteral("PafMF_LMFC_Impressao(%1, %2)").arg(a).arg(b)); }
  void PafMF_LMFS_Espelho(int a, int b, const QString& p) override {
    C(QStringLiteral("PafMF_LMFS_Espelho(%1, %2, %3)").arg(a).arg(b).arg(Nome(p.toLocal8Bit())));
    Gravar(p);
  }
  void PafMF_LMFS_Espelho(const QDateTime& a, const QDateTime& b, const QString& p) override {
    C(QStringLiteral("PafMF_LMFS_Espelho(%1, %2, %3)").arg(D(a), D(b), Nome(p.toLocal8Bit())));
    Gravar(p);
  }
  void PafMF_LMFC_Espelho(int a, int b, const QString& p) override {
    C(QStringLiteral("PafMF_LMFC_Espelho(%1, %2, %3)").arg(a).arg(b).arg(Nome(p.toLocal8Bit())));
    Gravar(p);
  }
  void PafMF_LMFC_Espelho(const QDateTime& a, const QDateTime& b, const QString& p) override {
    C(QStringLiteral("PafMF_LMFC_Espelho(%1, %2, %3)").arg(D(a), D(b), Nome(p.toLocal8Bit())));
    Gravar(p);
  }
  void PafMF_LMFC_Cotepe1704(const QDateTime& a, const QDateTime& b, const QString& p) override {
    C(QStringLiteral("PafMF_LMFC_Cotepe1704(%1, %2, %3)").arg(D(a), D(b), Nome(p.toLocal8Bit())));
    Gravar(p);
  }
  void LeituraMemoriaFiscal(const QDateTime& a, const QDateTime& b, bool s) override {
    C(QStringLiteral("LeituraMemoriaFiscal(%1, %2, %3)").arg(D(a), D(b), B(s)));
  }

 private:
  void C(const QString& chamada) {
    Chamadas << chamada;
    const QString nome = chamada.left(chamada.indexOf(QLatin1Char('(')));
    if (!Falhar.isEmpty() && nome == Falhar) throw EVURaDORErro(Mensagem);
  }
  static QString B(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
  static QString F(double d) { return QString::number(d, 'f', 2); }
  static QString D(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("0"); }
  static QString Nome(const QByteArray& caminho) {
    const int barra = int(caminho.lastIndexOf('/'));
    return QString::fromLocal8Bit(caminho.mid(barra + 1));
  }
  void Gravar(const QString& caminho) {
    if (NaoGravar) return;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(ConteudoArquivo);
  }
};

// Registers the stand-in as the component for the life of the object.
class TVURaDORInstalado {
 public:
  // Preparar runs on every new stand-in before the printer object uses it.
  explicit TVURaDORInstalado(std::function<void(TVURaDORTeste&)> Preparar = {}) {
    DefinirFabricaVURaDOR([this, Preparar] {
      auto v = std::make_unique<TVURaDORTeste>();
      if (Preparar) Preparar(*v);
      Atual = v.get();
      return std::unique_ptr<TVURaDOR>(std::move(v));
    });
  }
  ~TVURaDORInstalado() { DefinirFabricaVURaDOR({}); }
  TVURaDORInstalado(const TVURaDORInstalado&) = delete;
  TVURaDORInstalado& operator=(const TVURaDORInstalado&) = delete;
  TVURaDORTeste* Atual = nullptr;
};

}  // namespace ecftest
