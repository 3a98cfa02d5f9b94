// Printing and mailing of the NF-e emitter: the printed document by model and
// by the station's receipt printer, the outside DANFE program, and the mail
// of the loaded document with its PDF.
#include "documents/uEmissorNFe.h"

#include "documents/uEmissorComum.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "core/uDTL.h"
#include "core/UConstantes.h"
#include "devices/UMiniImpressora.h"
#include "devices/VOZaPosPrinter.h"
#include "devices/uMiniImpressoraFactory.h"
#include "dfe/VOZaMail.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"
#include "dfe/nfe/VOZaNFeDANFeESCPOS.h"
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "shell/UConfig.h"
#include "shell/UModuloDados.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

const QString kTituloDANFEEmissor = QStringLiteral("DANFE");

}  // namespace

// Picks the report object for this print and sets it on the component. False ends the print
// without a message: either ImprimiuPeloPrograma answered true, or the station has no usable
// receipt printer.
bool TEmissorNFe::EscolherImpressora(const QString& arquivoAtual, std::shared_ptr<void>& impressora) {
  if (EmissorComum::ImprimiuPeloPrograma(arquivoAtual, QStringLiteral("TEmissorNFe"))) return false;
  TConfigIni* ini = TConfigIni::GetInstance();
  TVOZaDFeDANFeReport* danfe = nullptr;
  if (fNFe->Configuracoes().Geral().ModeloDF == moNFe) {
    danfe = fDANFe.get();
  } else {
    // Reached for a model other than moNFe, so the station's receipt printer setting does not
    // affect a moNFe print. With fabricante 3 the print ends quietly here; with 2 it goes on to
    // the report layer and the printer the station names.
    switch (ini->MiniImpressora().Fabricante()) {
      case 0:  // impDarumaDLL
      case 3:  // impNenhuma
        return false;
      case 2:  // impSpooler
      case 6:  // impElginSpooler
        fDANFCeFortes->Impressora = ini->MiniImpressora().Impressora();
        // Copied again at each print, so a changed station setting counts from the next receipt.
        // EnviarEmail switches the same flag off for a while and puts it back.
        fDANFCeFortes->MostraPreview = ini->PreVisualizarCFeNFCe();
        danfe = fDANFCeFortes.get();
        break;
      case 1:
      case 4:
      case 5:
      case 7:
      case 8: {
        std::shared_ptr<AMiniImpressora> mini(TMiniImpressoraFactory::GetAMiniImpressora().release());
        if (!mini || !mini->GetVOZaPosPrinter()) return false;
        mini->GetVOZaPosPrinter()->LinhasEntreCupons = 4;
        fDANFCeESCPOS->SetPosPrinter(mini->GetVOZaPosPrinter());
        // Keeps the printer object alive after this block. Without it, mini would delete the
        // object at the closing brace, before the caller prints. The shared_ptr<void> still runs
        // the right destructor.
        impressora = mini;
        danfe = fDANFCeESCPOS.get();
        break;
      }
      default: break;
    }
  }
  // A fabricante outside 0 to 8 leaves danfe null, and the report already set on the component, if
  // there is one, stays in use.
  if (danfe) fNFe->SetDANFE(danfe);
  if (fNFe->DANFE()) fNFe->DANFE()->Logo.clear();
  return fNFe->DANFE() != nullptr;
}

// Makes sure a note is loaded, asking the user for the file when there is none. Cancelling the
// dialog returns false with no further message.
bool TEmissorNFe::GarantirNota() {
  if (fNFe->NotasFiscais().Count() > 0) return true;
  Mensagem(QString::fromUtf8("O arquivo XML não foi encontrado.\rPor favor localize o arquivo manualmente."),
           kTituloDANFEEmissor, MB::OK | MB::ICONINFORMATION);
  TDialogoArquivoDM1 dialogo(false, QStringLiteral("Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|"
                                                   "Todos os Arquivos (*.*)|*.*"));
  dialogo.Title = QStringLiteral("Selecione a NFE");
  dialogo.DefaultExt = QStringLiteral("*-nfe.XML");
  if (!dialogo.Execute()) return false;
  const TReturnBoolean r = LerArquivoXML(dialogo.FileName);
  if (r.HasError) {
    Mensagem(r.Mensage, kTituloDANFEEmissor, MB::OK | MB::ICONERROR);
    return false;
  }
  // Counted again because a file read without error may still have added no note.
  return fNFe->NotasFiscais().Count() > 0;
}

// The counterpart of GarantirNota for events; it opens the dialog directly, with no message first.
bool TEmissorNFe::GarantirEvento() {
  if (fNFe->EventoNFe().Evento.Count() > 0) return true;
  TDialogoArquivoDM1 dialogo(false, QStringLiteral("Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*"));
  dialogo.Title = QStringLiteral("Selecione o Evento");
  dialogo.DefaultExt = QStringLiteral("*.XML");
  if (!dialogo.Execute()) return false;
  const TReturnBoolean r = LerArquivoEvento(dialogo.FileName);
  if (r.HasError) {
    Mensagem(r.Mensage, kTituloDANFEEmissor, MB::OK | MB::ICONERROR);
    return false;
  }
  return true;
}

// Common frame of the three print methods; imprimir runs only once a report, a note and, with
// comEvento, an event are at hand. The printer is settled first, so a station without one never
// sees the file dialogs.
template <class F>
void TEmissorNFe::ImprimirCom(bool comEvento, F&& imprimir) {
  std::shared_ptr<void> impressora;  // the receipt printer, released when printing ends
  try {
    if (!EscolherImpressora(comEvento ? fArquivoEvento : fArquivoXML, impressora)) return;
    if (!GarantirNota()) return;
    if (comEvento && !GarantirEvento()) return;
    imprimir();
  } catch (const std::exception& e) {
    // The exception's own text goes to the log; the user gets only the general message.
    GravarLogErro(QStringLiteral("TEmissorNFe.Imprimir: ") + MensagemDe(e));
    Mensagem(QStringLiteral("Erro ao imprimir, por favor verifique a impressora."), QStringLiteral("NFe"),
             MB::OK | MB::ICONERROR);
  }
  if (impressora) fDANFCeESCPOS->SetPosPrinter(nullptr);
}

void TEmissorNFe::Imprimir() {
  ImprimirCom(false, [this] { fNFe->NotasFiscais().Imprimir(); });
}

void TEmissorNFe::ImprimirCancelado() {
  ImprimirCom(true, [this] { fNFe->NotasFiscais().ImprimirCancelado(); });
}

void TEmissorNFe::ImprimirCCE() {
  ImprimirCom(true, [this] {
    // A report of another type prints nothing and gives no message.
    if (auto* danfe = dynamic_cast<TVOZaDFeDANFeReport*>(fNFe->DANFE())) danfe->ImprimirEVENTO();
  });
}

TReturnBoolean TEmissorNFe::EnviarEmail(const QString& xml, const QString& email) {
  TReturnBoolean r;
  // Chosen by model alone, so a receipt can be mailed from a station with no receipt printer.
  fNFe->SetDANFE(fNFe->Configuracoes().Geral().ModeloDF == moNFe ? static_cast<TVOZaNFeDANFE*>(fDANFe.get())
                                                                  : static_cast<TVOZaNFeDANFE*>(fDANFCeFortes.get()));
  fNFe->DANFE()->Logo.clear();
  if (!xml.isEmpty()) {
    // A path given replaces reading the loaded note, and its errors are returned before the
    // address is checked.
    const TReturnBoolean lido = LerArquivoXML(xml);
    if (lido.HasError) return lido;
  } else if (fNFe->NotasFiscais().Count() == 0) {
    r.Mensage = QStringLiteral("Informe a xml.");
    return r;
  }
  r = TReturnBoolean();
  r.Mensage = EmissorComum::ChecarCorreio(*fMail, email);
  // An empty text means the mail checks passed.
  if (!r.Mensage.isEmpty()) return r;
  // Only the first loaded note is mailed.
  NotaFiscal& nota = fNFe->NotasFiscais().Items(0);
  const QString nNF = QString::number(nota.NFe().Ide.nNF);
  const QStringList corpo{QString::fromUtf8("Segue em anexo a nota fiscal eletrônica NF: ") + nNF +
                          QStringLiteral(" Chave de Acesso: ") + nota.NumID()};
  // The attached PDF is written into the printed documents' PDF folder,
  // made when missing.
  QDir().mkpath(fNFe->DANFE()->PathPDF());
  // The PDF of the model-65 receipt is rendered, never previewed.
  const bool preview = fDANFCeFortes->MostraPreview;
  fDANFCeFortes->MostraPreview = false;
  try {
    nota.EnviarEmail(email.trimmed(), Empresa.RazaoSocial + QStringLiteral(" - Nota Fiscal NF: ") + nNF, corpo, true);
  } catch (...) {
    // The flag belongs to the shared report, so it is restored on failure too; otherwise later
    // prints could lose their preview. The exception then goes on to the caller.
    fDANFCeFortes->MostraPreview = preview;
    throw;
  }
  fDANFCeFortes->MostraPreview = preview;
  r.HasError = false;
  r.Value = true;
  return r;
}
