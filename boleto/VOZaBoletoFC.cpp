// The slip printer base, the component's printing, export and e-mail
// operations that go through it, and the standard instruction lines.

#include "boleto/VOZaBoleto.h"

#include "dfe/VOZaMail.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cmath>

namespace {

TFabricaImpressoraBoleto& FabricaImpressora() {
  static TFabricaImpressoraBoleto f;
  return f;
}

QString DinheiroMensagem(double v) {
  return FormatarNumeroMascara(v, QStringLiteral("\"R$ \"#,##0.00"), FormatoRegional());
}

QString DataMensagem(const QDateTime& d) { return FormatarData(d, QStringLiteral("dd/mm/yyyy")); }

qint64 DiasEntreMensagem(const QDateTime& a, const QDateTime& b) {
  return std::abs(a.date().daysTo(b.date()));
}

// Restores the output settings a file export switched, also on an error.
struct TSaidaGuardada {
  TVOZaBoletoFCClass& fc;
  TVOZaBoletoFCFiltro filtro;
  bool preview, setup;
  QString printer;
  explicit TSaidaGuardada(TVOZaBoletoFCClass& f)
      : fc(f), filtro(f.Filtro), preview(f.MostrarPreview), setup(f.MostrarSetup), printer(f.PrinterName) {}
  ~TSaidaGuardada() {
    fc.Filtro = filtro;
    fc.MostrarPreview = preview;
    fc.MostrarSetup = setup;
    fc.PrinterName = printer;
  }
};

}  // namespace

TFabricaImpressoraBoleto DefinirImpressoraBoleto(TFabricaImpressoraBoleto AFabrica) {
  TFabricaImpressoraBoleto antiga = std::move(FabricaImpressora());
  FabricaImpressora() = std::move(AFabrica);
  return antiga;
}

std::unique_ptr<TVOZaBoletoFCClass> CriarImpressoraBoleto(QObject* AOwner) {
  if (!FabricaImpressora())
    throw EVOZaBoletoException(QString::fromUtf8("Impressão de boletos não disponível nesta estação."));
  return FabricaImpressora()(AOwner);
}

// ---- Printer base ----

TVOZaBoletoFCClass::~TVOZaBoletoFCClass() {
  if (TVOZaBoleto* b = VOZaBoleto(); b && b->VOZaBoletoFC() == this) b->SetVOZaBoletoFC(nullptr);
}

QString TVOZaBoletoFCClass::DirLogo() {
  if (fDirLogo.isEmpty()) fDirLogo = PastaAplicacao() + QStringLiteral("Logos");
  return fDirLogo;
}

void TVOZaBoletoFCClass::SetDirLogo(const QString& AValue) {
  QString v = AValue.trimmed();
  while (!v.isEmpty() && (v.endsWith(QLatin1Char('/')) || v.endsWith(QLatin1Char('\\')))) v.chop(1);
  fDirLogo = v;
}

QString TVOZaBoletoFCClass::NomeArquivo() {
  if (!fCaminhoSaida.isEmpty()) return fCaminhoSaida;
  const QString valor = QString(fNomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int barra = int(valor.lastIndexOf(QLatin1Char('/')));
  QString pasta = barra >= 0 ? valor.left(barra + 1) : QString();
  QString nome = barra >= 0 ? valor.mid(barra + 1) : valor;
  if (pasta.trimmed().isEmpty()) pasta = PastaAplicacao();
  if (nome.isEmpty()) nome = QStringLiteral("boleto");
  fCaminhoSaida = PastaComBarra(pasta) + nome;
  return fCaminhoSaida;
}

void TVOZaBoletoFCClass::SetNomeArquivo(const QString& AValue) {
  fNomeArquivo = AValue.trimmed();
  fCaminhoSaida.clear();
}

QString TVOZaBoletoFCClass::ArquivoLogo() {
  const TVOZaBoleto* b = VOZaBoleto();
  return PastaComBarra(DirLogo()) + NumeroComZeros(b ? const_cast<TVOZaBoleto*>(b)->Banco().Numero() : 0, 3) +
         QStringLiteral(".bmp");
}

void TVOZaBoletoFCClass::CarregaLogo(QImage& PictureLogo, int NumeroBanco) {
  if (OnObterLogo) {
    OnObterLogo(PictureLogo, NumeroBanco);
    return;
  }
  const QString arquivo = ArquivoLogo();
  if (QFileInfo(arquivo).isFile()) PictureLogo.load(arquivo);
}

QString TVOZaBoletoFCClass::TituloDocumento() {
  TVOZaBoleto* b = VOZaBoleto();
  if (!b) return QString();
  const TVOZaCedente& c = b->Cedente();
  return QStringLiteral("Boleto - ") + b->Banco().Nome() + QStringLiteral(" Ag:") + c.Agencia() +
         QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" Conta:") + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

void TVOZaBoletoFCClass::Imprimir() {
  TVOZaBoleto* b = VOZaBoleto();
  if (!b) throw EVOZaBoletoException(QString::fromUtf8("Componente não está associado a VOZaBoleto"));
  if (b->ListadeBoletos().Count() == 0) throw EVOZaBoletoException(QString::fromUtf8("Lista de Boletos está vazia"));
}

void TVOZaBoletoFCClass::GerarArquivo(TVOZaBoletoFCFiltro AFiltro, const QString& Extensao) {
  const QString saida = NomeArquivo();
  if (saida.isEmpty()) throw EVOZaBoletoException(QString::fromUtf8("NomeArquivo não especificado"));
  const QFileInfo info(saida);
  SetNomeArquivo(info.path() + QLatin1Char('/') + info.completeBaseName() + Extensao);
  TSaidaGuardada guarda(*this);
  Filtro = AFiltro;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  Imprimir();
}

void TVOZaBoletoFCClass::GerarPDF() { GerarArquivo(fiPDF, QStringLiteral(".pdf")); }
void TVOZaBoletoFCClass::GerarHTML() { GerarArquivo(fiHTML, QStringLiteral(".html")); }
void TVOZaBoletoFCClass::GerarJPG() { GerarArquivo(fiJPG, QStringLiteral(".jpg")); }

void TVOZaTitulo::CarregaLogoEmp(QImage& PictureLogo) const {
  if (!ArquivoLogoEmp.isEmpty() && QFileInfo(ArquivoLogoEmp).isFile()) PictureLogo.load(ArquivoLogoEmp);
}

// ---- Component ----

TVOZaMail* TVOZaBoleto::MAIL() const { return static_cast<TVOZaMail*>(fMail.data()); }
void TVOZaBoleto::SetMAIL(TVOZaMail* AMail) { fMail = AMail; }

namespace {
TVOZaBoletoFCClass& ImpressoraLigada(TVOZaBoleto& b) {
  TVOZaBoletoFCClass* fc = b.VOZaBoletoFC();
  if (!fc) throw EVOZaBoletoException(QString::fromUtf8("Nenhum componente \"VOZaBoletoFC\" associado"));
  return *fc;
}
}  // namespace

void TVOZaBoleto::Imprimir() {
  TVOZaBoletoFCClass& fc = ImpressoraLigada(*this);
  if (fBanco->Numero() == 0)
    throw EVOZaBoletoException(QString::fromUtf8("Banco não definido, impossivel listar boleto"));
  ChecarDadosObrigatorios();
  fc.Imprimir();
}

void TVOZaBoleto::GerarPDF() {
  TVOZaBoletoFCClass& fc = ImpressoraLigada(*this);
  ChecarDadosObrigatorios();
  fc.GerarPDF();
}

void TVOZaBoleto::GerarHTML() {
  TVOZaBoletoFCClass& fc = ImpressoraLigada(*this);
  ChecarDadosObrigatorios();
  fc.GerarHTML();
}

void TVOZaBoleto::GerarJPG() {
  TVOZaBoletoFCClass& fc = ImpressoraLigada(*this);
  ChecarDadosObrigatorios();
  fc.GerarJPG();
}

void TVOZaBoleto::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                              bool EnviaPDF, const QStringList* sCC, const QStringList* Anexos) {
  TVOZaMail* mail = MAIL();
  if (!mail) throw EVOZaBoletoException(QString::fromUtf8("Componente VOZaMail não associado"));
  mail->Clear();
  QStringList para;
  DividirTextoAspas(sPara, para, QLatin1Char('"'),
                    sPara.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(','));
  for (const QString& p : para) mail->AddAddress(p, QString());
  mail->Subject = sAssunto;
  if (sMensagem) {
    // The component sends its body as plain text: the message goes without mark-up, both as body and
    // as alternative text.
    mail->AltBody = QStringList{RemoverTags(sMensagem->join(QStringLiteral("\r\n")))};
    mail->Body = mail->AltBody;
  }
  mail->ClearAttachments();
  if (EnviaPDF) GerarPDF();
  else GerarHTML();
  const QString arquivo = ImpressoraLigada(*this).NomeArquivo();
  mail->AddAttachment(arquivo, QFileInfo(arquivo).fileName());
  if (sCC)
    for (const QString& c : *sCC) mail->AddCC(c, QString());
  if (Anexos)
    for (const QString& a : *Anexos) mail->AddAttachment(a);
  mail->Send();
}

void TVOZaBoleto::AdicionarMensagensPadroes(const TVOZaTitulo& T, QStringList& L) const {
  if (!ImprimirMensagemPadrao) return;
  const auto prazo = [&](const QDateTime& data, TVOZaTipoDiasIntrucao tipo, int dias, const char* no, const char* em) {
    if (!data.isValid()) return;
    if (tipo == diUteis)
      L << QString::fromUtf8(no) + QString::number(std::max(dias, 1)) + QString::fromUtf8("º dia útil após o vencimento");
    else
      L << QString::fromUtf8(em) + QString::number(DiasEntreMensagem(T.Vencimento(), data)) +
               QString::fromUtf8(" dias corridos após o vencimento");
  };
  prazo(T.DataProtesto(), T.TipoDiasProtesto(), T.DiasDeProtesto(), "Protestar no ", "Protestar em ");
  prazo(T.DataNegativacao(), T.TipoDiasNegativacao(), T.DiasDeNegativacao(), "Negativar no ", "Negativar em ");
  if (T.ValorAbatimento != Currency()) {
    QString s = QStringLiteral("Conceder abatimento de ") + DinheiroMensagem(T.ValorAbatimento.ToDouble());
    if (T.DataAbatimento.isValid()) s += QStringLiteral(" para pagamento ate ") + DataMensagem(T.DataAbatimento);
    L << s;
  }
  const auto desconto = [&](Currency valor, const QDateTime& data) {
    if (valor == Currency()) return;
    QString s = QStringLiteral("Conceder desconto de ") + DinheiroMensagem(valor.ToDouble());
    s += data.isValid() ? QString::fromUtf8(" para pagamento até ") + DataMensagem(data)
                        : QString::fromUtf8(" por dia de antecipaçao");
    L << s;
  };
  desconto(T.ValorDesconto, T.DataDesconto);
  desconto(T.ValorDesconto2, T.DataDesconto2);
  if (T.ValorMoraJuros != Currency()) {
    const bool taxa = T.CodigoMora() == QLatin1String("2") || T.CodigoMora() == QLatin1String("B");
    const QString juros = taxa ? FloatParaTexto(T.ValorMoraJuros.ToDouble(), QLatin1Char(',')) + QString::fromUtf8("% ao mês")
                               : DinheiroMensagem(T.ValorMoraJuros.ToDouble()) + QStringLiteral(" por dia");
    QString s = QStringLiteral("Cobrar juros de ") + juros + QStringLiteral(" de atraso");
    if (T.DataMoraJuros.isValid())
      s += QStringLiteral(" para pagamento ") +
           (T.DataMoraJuros == T.Vencimento() ? QString::fromUtf8("após o vencimento.")
                                              : QStringLiteral("a partir de ") + DataMensagem(T.DataMoraJuros));
    L << s;
  }
  if (T.PercentualMulta != 0) {
    const double multa =
        T.MultaValorFixo ? T.PercentualMulta : TruncarDecimais(T.ValorDocumento().ToDouble() * T.PercentualMulta / 100, 2);
    if (T.DataMulta.isValid())
      L << QStringLiteral("Cobrar multa de ") + DinheiroMensagem(multa) + QStringLiteral(" para pagamento") +
               (T.DataMulta == T.Vencimento() ? QString::fromUtf8(" após o vencimento.")
                                              : QStringLiteral(" a partir de ") + DataMensagem(T.DataMulta));
    else
      L << QStringLiteral("Multa de ") + DinheiroMensagem(multa) + QString::fromUtf8(" após o vencimento.");
  }
  if (T.DataLimitePagto.isValid()) {
    if (T.DataLimitePagto.date() <= T.Vencimento().date())
      L << QString::fromUtf8("Não Receber após o Vencimento");
    else
      L << QString::fromUtf8("Não Receber após ") + QString::number(DiasEntreMensagem(T.Vencimento(), T.DataLimitePagto)) +
               QStringLiteral(" dias");
  }
}
