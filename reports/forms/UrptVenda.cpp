/*
 * Prints one sale, by a route that depends on the index of the chosen print type: page layout with
 * preview, dot-matrix text, or receipt printer. FormShow loads the station's settings, and
 * BtnPrintClick stores the chosen type and branches to the matching route. SalvarPDF shares the
 * page layout with the A4 route but needs neither a shown form nor a choice. The sale is reached
 * through a pointer set from outside, so it has to outlive the print. The static functions at the
 * end load a stored sale and drive the form for other screens.
 */
#include "reports/forms/UrptVenda.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "devices/UImpressaoMini.h"
#include "devices/UImpressoraTexto.h"
#include "reports/forms/UrptComprovanteEntrega.h"
#include "reports/forms/base/UPainelImpressao.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "sale/controller/uBloVendas.h"
#include "sale/records/uDtoVenda.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {
// Spaces and case do not matter, so " sim " counts as true; an empty, null or unlisted value is
// false.
bool VerdadeiroVenda(const QVariant& v) {
  const QString t = v.toString().trimmed().toUpper();
  return t == u"S" || t == u"T" || t == u"TRUE" || t == u"1" || t == u"SIM";
}

const QString kMiniNaoConectada = QStringLiteral("Mini-Impressora Não CONECTADA");
}  // namespace

TrptVenda::TrptVenda(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Proposta de venda"));
  // The order of these names is a contract: BtnPrintClick switches on the index (0 and 1 pages, 2
  // and 3 dot-matrix, 4 receipt printer), and the same number is stored for the station.
  fPainel = MontarPainelImpressao(this,
                                  {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)"),
                                   QStringLiteral("Matricial (Bobina)"), QStringLiteral("MiniImpressora")},
                                  0);
  PanelForm = fPainel.PanelForm;
  cbTipoImpressora = fPainel.cbTipoImpressora;
  SpinEdit1 = fPainel.SpinEdit1;
  lPorta = fPainel.lPorta;
  cbImpressoraMatricial = fPainel.cbImpressoraMatricial;
  BtnPrint = fPainel.BtnPrint;
  BtnCancel = fPainel.BtnCancel;
  SpinEdit1->installEventFilter(this);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  connect(cbTipoImpressora, &QComboBox::currentIndexChanged, this, [this] { cbTipoImpressoraChange(); });
  // The result of FormKeyDown is dropped and the key list repeated here, so a key added there must
  // be added here too for it to count as handled.
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    FormKeyDown(k->key());
    return k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  });
  // Connecting emits nothing, so the port controls are matched to the initial type by hand.
  cbTipoImpressoraChange();
}

// Defined here because the header merely declares TTeclasForm, and the unique_ptr needs the full
// type to delete it.
TrptVenda::~TrptVenda() = default;

void TrptVenda::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

bool TrptVenda::eventFilter(QObject* obj, QEvent* ev) {
  // Acts on the loss of focus but does not consume the event, which the spin box still needs.
  if (obj == SpinEdit1 && ev->type() == QEvent::FocusOut) SpinEdit1Exit();
  return QDialog::eventFilter(obj, ev);
}

void TrptVenda::FormShow() {
  CarregarPainelImpressao(fPainel, fConexao, PortasMatriciais);
  // A setting that cannot be read is reported and leaves fDadosVeiculo as it was; the form stays
  // usable.
  try {
    fDadosVeiculo = VerdadeiroVenda(
        GetConfig(QStringLiteral("vendas"), QStringLiteral("HabilitarDadosVeiculo"), QStringLiteral("False"), fConexao));
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

bool TrptVenda::FormKeyDown(int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnPrint"))) b->click();
    return true;
  }
  if (tecla == Qt::Key_Escape) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnCancel"))) b->click();
    return true;
  }
  return false;
}

void TrptVenda::cbTipoImpressoraChange() { MostrarPortaMatricial(fPainel); }

void TrptVenda::SpinEdit1Exit() {
  if (SpinEdit1->value() < 1) SpinEdit1->setValue(1);
}

// The result refers to the global Empresa by address and is meant for immediate use; date and
// observation are taken afresh at each call.
DocumentoVenda::TDocumento TrptVenda::Documento() const {
  DocumentoVenda::TDocumento d;
  d.Venda = fVenda;
  d.Empresa = &Empresa;
  d.Tipo = TipoRelatorio;
  d.Impressao = QDateTime::currentDateTime();
  d.ObsAdicional = DocumentoVenda::LerObsAdicional(fConexao);
  return d;
}

// Dereferences fVenda, so callers test it for null first. sPecas is emptied because fEstado lives
// as long as the form and would carry text over from an earlier print.
void TrptVenda::MontarPagina(bool a5, int copias) {
  RelatorioVenda::TOpcoes o;
  o.Tipo = TipoRelatorio;
  o.A5 = a5;
  o.Copias = copias;
  o.DadosVeiculo = fDadosVeiculo;
  o.ObsAdicional = DocumentoVenda::LerObsAdicional(fConexao);
  o.Impressao = QDateTime::currentDateTime();
  o.PastaPrograma = PastaDoPrograma();
  fEstado.sPecas.clear();
  RelatorioVenda::Montar(QuickRep, *fVenda, Empresa, o, fEstado);
}

void TrptVenda::BtnPrintClick() {
  if (!fVenda) return;
  TAmpulhetaRelatorio cursor;
  const int tipo = cbTipoImpressora->currentIndex();
  // Enter can print while the spin box still has the focus, before SpinEdit1Exit has corrected a
  // zero, so the minimum is applied here again.
  const int copias = std::max(1, SpinEdit1->value());
  try {
    // Stored before printing, so the choice is remembered even when the print then fails or is
    // refused for lack of a port.
    TConfigIni::GetInstance()->ImpressoraMatricial().SetTipo(tipo);
    fEstado.sPecas.clear();
    switch (tipo) {
      case 0:
      case 1:
        MontarPagina(tipo == 1, copias);
        QuickRep.Preparar();
        // The wait cursor is put back before a modal window opens; otherwise it would stay while
        // the user works in it.
        cursor.Restaurar();
        MostrarPreview(QuickRep, this, true);
        break;
      case 2:
      case 3:
        // Index -1 means no printer chosen. Both bounds matter because ImprimirMatricial uses the
        // index on PortasMatriciais without checking it.
        if (cbImpressoraMatricial->currentIndex() < 0 ||
            size_t(cbImpressoraMatricial->currentIndex()) >= PortasMatriciais.size()) {
          cursor.Restaurar();
          Mensagem(QStringLiteral("Informa a porta da impressora."), windowTitle(), MB::OK | MB::ICONINFORMATION);
          cbImpressoraMatricial->setFocus();
          break;
        }
        ImprimirMatricial(tipo == 2);
        break;
      case 4:
        ImprimirMiniImpressora();
        break;
      default:
        break;
    }
  } catch (const std::exception& ex) {
    cursor.Restaurar();
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TrptVenda::ImprimirMatricial(bool continuo) {
  const size_t i = size_t(cbImpressoraMatricial->currentIndex());
  const int copias = std::max(1, SpinEdit1->value());
  try {
    // Built before the printer is opened, so a failure to read the observation sends nothing to
    // the port.
    const DocumentoVenda::TDocumento d = Documento();
    TImpressoraTexto saida(PortasMatriciais[i]);
    if (continuo)
      DocumentoVenda::EscreverContinuo(saida, d, copias);
    else
      DocumentoVenda::EscreverBobina(saida, d, copias);
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONINFORMATION);
  }
}

void TrptVenda::ImprimirMiniImpressora() {
  if (!ImpressaoMini::TemMiniImpressora()) return;
  try {
    const DocumentoVenda::TDocumento d = Documento();
    DocumentoVenda::TDadosMini m;
    // Instalments, fine and interest are read for a finished sale printed as trVendas; in other
    // cases m keeps its initial values.
    if (TipoRelatorio == TTipoRelatorio::trVendas && fVenda->Status == TStatusVenda::svFinalizada) {
      m.Parcelas = DocumentoVenda::ParcelasDaVenda(fConexao, fVenda->IdVenda);
      std::tie(m.Multa, m.Juros) = DocumentoVenda::MultaJuros(fConexao);
    }
    m.Mensagem = TConfigIni::GetInstance()->MiniImpressora().Mensagem();
    DocumentoVenda::ImprimirMiniImpressora(DocumentoVenda::LinhasMiniImpressora(d, m), SpinEdit1->value());
  } catch (const std::exception& ex) {
    // The cause goes to the log, since the user sees a fixed text. An error while logging is
    // swallowed so that the message still appears.
    try {
      GravarLogErro(QStringLiteral("TrptVenda.ImprimirMiniImpressora: ") + MensagemDe(ex));
    } catch (...) {
    }
    Mensagem(kMiniNaoConectada, windowTitle(), MB::OK | MB::ICONERROR);
  }
}

bool TrptVenda::SalvarPDF(QString& Arquivo) {
  if (!fVenda) return false;
  try {
    MontarPagina(false, 1);
    QuickRep.Preparar();
    QString destino = Arquivo;
    if (destino.isEmpty()) {
      QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("tarvpdv-proposta-XXXXXX")));
      if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da proposta: ") + pasta.errorString());
      // pasta is destroyed at the end of this block, before the file is written; with automatic
      // removal the folder would go with it.
      pasta.setAutoRemove(false);
      destino = QDir(pasta.path()).filePath(QStringLiteral("Proposta.pdf"));
    }
    GravarArquivoInteiro(destino, QuickRep.GerarPDF());
    // Assigned after the write has succeeded, so on failure the caller's name is unchanged.
    Arquivo = destino;
    return true;
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
    return false;
  }
}

bool TrptVenda::Mostrar(QSqlDatabase conexao, std::int64_t idVenda, TTipoRelatorio tipo, QWidget* pai) {
  // The sale pointer comes from blo, which therefore has to live until exec() returns.
  TVendaBlo blo(conexao);
  const TVendaDto* venda = blo.SelectVenda(idVenda, false);
  if (!venda) return false;
  std::unique_ptr<TrptVenda> f = tipo == TTipoRelatorio::trComprovanteEntrega
                                     ? std::make_unique<TrptComprovanteEntrega>(conexao, pai)
                                     : std::make_unique<TrptVenda>(conexao, pai);
  f->SetVenda(venda);
  f->exec();
  return true;
}

bool TrptVenda::SalvarPDFVenda(QSqlDatabase conexao, std::int64_t idVenda, QString& Arquivo) {
  TVendaBlo blo(conexao);
  const TVendaDto* venda = blo.SelectVenda(idVenda, false);
  if (!venda) return false;
  // The form is never shown, so no print type is asked for. A sale that is not found returns
  // earlier and leaves Arquivo untouched.
  TrptVenda f(conexao);
  f.SetVenda(venda);
  return f.SalvarPDF(Arquivo);
}
