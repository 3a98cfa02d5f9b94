/*
 * Runs one slip job from layout to output. Imprimir lets the base class go first, asks a form
 * built on this object for the report that LayOut names, and then follows Filtro: fiNenhum hands
 * the report to the installed screens, while PDF and HTML are rendered here and written to
 * NomeArquivo(). The screens and the printer settings are process-wide statics, so a value set for
 * one job is still there for the next.
 */
#include "boleto/layouts/VOZaBoletoFCFortes.h"

#include "boleto/layouts/VOZaBoletoFCFortesFr.h"
#include "voza/base/VOZaUtilBytes.h"

namespace {

std::unique_ptr<ITelaBoleto>& TelaInstalada() {
  static std::unique_ptr<ITelaBoleto> t;
  return t;
}

[[noreturn]] void FalhaArquivo(const QString& arquivo, const QString& motivo) {
  throw EVOZaBoletoException(QString::fromUtf8("Não foi possível gerar o arquivo ") + arquivo + QStringLiteral(": ") +
                             motivo);
}

}  // namespace

TImpressoraMotorBoleto& ImpressoraMotorBoleto() {
  static TImpressoraMotorBoleto i;
  return i;
}

std::unique_ptr<ITelaBoleto> DefinirTelaBoleto(std::unique_ptr<ITelaBoleto> ATela) {
  // Moving out leaves the slot null before the new screens go in. Passing null uninstalls them,
  // and Imprimir then throws on the fiNenhum route.
  std::unique_ptr<ITelaBoleto> antiga = std::move(TelaInstalada());
  TelaInstalada() = std::move(ATela);
  return antiga;
}

ITelaBoleto* TelaBoleto() { return TelaInstalada().get(); }

std::unique_ptr<TVOZaBoletoFCClass> TVOZaBoletoFCFortes::Criar(QObject* AOwner) {
  return std::make_unique<TVOZaBoletoFCFortes>(AOwner);
}

void TVOZaBoletoFCFortes::Imprimir() {
  TVOZaBoletoFCClass::Imprimir();
  TVOZaBoletoFCFortesFr form(this);
  TRelatorio* relatorio = form.RelatorioDoLayout();
  if (!relatorio)
    throw EVOZaBoletoException(QString::fromUtf8("Layout de boleto não disponível nesta versão: ") +
                               QString::number(int(LayOut)));
  TImpressoraMotorBoleto& impressora = ImpressoraMotorBoleto();
  // Zero or a negative count keeps the shared setting.
  if (NumCopias() > 0 && NumCopias() != impressora.Copias) impressora.Copias = NumCopias();
  relatorio->Titulo = TituloDocumento();
  if (!PrinterName.isEmpty()) impressora.Impressora = PrinterName;

  if (Filtro == fiNenhum) {
    ITelaBoleto* tela = TelaBoleto();
    if (!tela) throw EVOZaBoletoException(QString::fromUtf8("Impressão de boletos não disponível nesta estação."));
    if (MostrarPreview) {
      relatorio->Titulo.clear();
      tela->Preview(*relatorio, NomeArquivo());
    } else {
      relatorio->Preparar();
      tela->Imprimir(*relatorio, impressora, MostrarSetup);
    }
    return;
  }

  const QString arquivo = NomeArquivo();
  if (Filtro != fiPDF && Filtro != fiHTML) FalhaArquivo(arquivo, QString::fromUtf8("saída em imagem não disponível."));
  try {
    if (relatorio->Preparar() == 0) FalhaArquivo(arquivo, QString::fromUtf8("o relatório não tem páginas."));
  } catch (const EVOZaBoletoException&) {
    // Lets a message already built by FalhaArquivo pass with its single file prefix.
    throw;
  } catch (const std::exception& e) {
    FalhaArquivo(arquivo, QString::fromUtf8(e.what()));
  }
  GravarArquivoInteiro(arquivo, Filtro == fiPDF ? relatorio->GerarPDF() : relatorio->ExportarHTML());
}
