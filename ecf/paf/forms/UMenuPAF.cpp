/*
 * Dialogs that ask for a range of dates or counters and turn it into a printed report or a file of
 * the fiscal printer. TfrmFaixaPAF holds the common part: its save button calls Executar of the
 * derived dialog, which checks the end of the range through Aceita and then calls the printer. The
 * stock and DIEF dialogs stand apart, with a database connection and save handlers of their own.
 * The printer and its data come from globals read at the time of use, and a missing one becomes a
 * message. A save click closes the dialog as accepted even after a refusal or an error, so that
 * result does not mean a file was produced.
 */
#include "ecf/paf/forms/UMenuPAF.h"

#include "core/Dialogos.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "ecf/paf/URegistrosPAF.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QShowEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// The hourglass for the life of an action.
struct TAmpulhetaMenuPAF {
  TAmpulhetaMenuPAF() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TAmpulhetaMenuPAF() { QGuiApplication::restoreOverrideCursor(); }
  // Qt keeps the override cursors on a stack, and each one set needs exactly one restore. A copy
  // would restore once more than was set.
  TAmpulhetaMenuPAF(const TAmpulhetaMenuPAF&) = delete;
  TAmpulhetaMenuPAF& operator=(const TAmpulhetaMenuPAF&) = delete;
};

QDateEdit* DataMenuPAF(QWidget* pai, const char* nome) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(QLatin1String(nome));
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setDate(QDate::currentDate());
  return d;
}

QPushButton* BotaoMenuPAF(QWidget* pai, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  // Buttons in a QDialog are auto-default unless told otherwise, and then Enter in a field could
  // press one of them and start the action.
  b->setAutoDefault(false);
  return b;
}

// "[texto] [Sair]" at the right of the dialog's last row.
void BotoesSalvarSair(QDialog* d, QVBoxLayout* v, QPushButton*& salvar, QPushButton*& sair, const QString& texto,
                      const std::function<void()>& clique) {
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  salvar = BotaoMenuPAF(d, "btnSalvar", texto);
  sair = BotaoMenuPAF(d, "btnSair", QStringLiteral("Sair"));
  botoes->addWidget(salvar);
  botoes->addWidget(sair);
  v->addLayout(botoes);
  // The dialog is the context of the connection, so the callback cannot run after the dialog is
  // gone.
  QObject::connect(salvar, &QPushButton::clicked, d, clique);
  QObject::connect(sair, &QPushButton::clicked, d, &QDialog::reject);
}

// "de : [start] a [end]" on one row.
QWidget* PeriodoMenuPAF(QWidget* pai, QDateEdit* inicio, QDateEdit* fim, const QString& rotulo) {
  inicio->setProperty("NomeCampo", QStringLiteral("Início do período"));
  fim->setProperty("NomeCampo", QStringLiteral("Fim do período"));
  auto* w = new QWidget(pai);
  auto* h = new QHBoxLayout(w);
  h->addWidget(new QLabel(rotulo, w));
  h->addWidget(inicio);
  h->addWidget(new QLabel(QStringLiteral(" a "), w));
  h->addWidget(fim);
  h->addStretch();
  return w;
}

// Spaces around the number are ignored. Empty text, anything that is not a number and values too
// large for an int all count as 0.
int InteiroMenuPAF(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The printer of the run; raises when there is none.
TAbstractECF& ECFMenuPAF() {
  if (!ECFAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
  return *ECFAtual;
}

// Empty or letters and digits only.
bool SoLetrasEDigitosDIEF(const QString& t) {
  // The ranges are spelled out so that only ASCII passes. QChar::isLetterOrNumber would also let
  // accented letters through. Separators, dots and spaces are refused, so "AB12" passes and
  // "AB/12" does not.
  for (QChar c : t)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
          (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
      return false;
  return true;
}

void AvisoMenuPAF(QWidget* w, const QString& texto, unsigned icone = MB::ICONERROR) {
  Mensagem(texto, w->windowTitle(), MB::OK | icone);
}

}  // namespace

// An empty result means the range is accepted, otherwise it is the text to show. Only the end is
// compared, and being equal to the limit is allowed: with 120 as the last CRZ, 120 passes and 121
// is refused. Each limit reads one value from the printer and uses either the date or the number,
// ignoring the other. An invalid date from the printer sorts before any real one, so every valid
// end date is then refused.
QString RecusaFaixa(TLimiteFaixa limite, TAbstractECF& ecf, const QDate& fim, int final) {
  switch (limite) {
    case TLimiteFaixa::DataUltimaRZ:
      return fim > ecf.GetUltimaRZData() ? QStringLiteral("Data final maior que a data da última RZ.") : QString();
    case TLimiteFaixa::DataUltimoDocumento:
      return fim > ecf.GetDataUltMovimento() ? QStringLiteral("Data final maior que a data do último documento.")
                                             : QString();
    case TLimiteFaixa::CRZUltimaRZ:
      return final > ecf.GetUltimaRZCRZ() ? QStringLiteral("CRZ final maior que o último CRZ.") : QString();
    case TLimiteFaixa::COOUltimaRZ:
      return final > ecf.GetUltimaRZCOO() ? QStringLiteral("COO final maior que o último COO.") : QString();
    case TLimiteFaixa::COOAtual:
      return final > ecf.GetCOOAtual() ? QStringLiteral("COO final maior que o último COO.") : QString();
  }
  return {};
}

// ---------------------------------------------------------------- ranges

TfrmFaixaPAF::TfrmFaixaPAF(QWidget* pai, const QString& caption, const QString& paginaContador, const QString& botao)
    : QDialog(pai) {
  setWindowTitle(caption);
  auto* v = new QVBoxLayout(this);
  // This layout stays empty here. It is the place above the tabs where a derived dialog puts its
  // own options, as TfrmLMF does.
  Topo = new QVBoxLayout;
  v->addLayout(Topo);
  pcFaixa = new QTabWidget(this);
  pcFaixa->setObjectName(QStringLiteral("pcFaixa"));
  dtpInicio = DataMenuPAF(this, "dtpInicio");
  dtpFim = DataMenuPAF(this, "dtpFim");
  // The date page must be added first, because PorData recognises it by index 0.
  pcFaixa->addTab(PeriodoMenuPAF(pcFaixa, dtpInicio, dtpFim, QStringLiteral("de :")), QStringLiteral("Por Período de data"));
  edtInicial = new QLineEdit(QStringLiteral("0"), this);
  edtInicial->setObjectName(QStringLiteral("edtInicial"));
  edtFinal = new QLineEdit(QStringLiteral("0"), this);
  edtFinal->setObjectName(QStringLiteral("edtFinal"));
  edtInicial->setProperty("NomeCampo", QStringLiteral("Início da faixa"));
  edtFinal->setProperty("NomeCampo", QStringLiteral("Fim da faixa"));
  for (QLineEdit* e : {edtInicial, edtFinal}) EditEx::TornarNumerica(e, 0, 0, 999999999);
  auto* contador = new QWidget(pcFaixa);
  auto* h = new QHBoxLayout(contador);
  h->addWidget(new QLabel(QStringLiteral("de :"), contador));
  h->addWidget(edtInicial);
  h->addWidget(new QLabel(QStringLiteral(" a "), contador));
  h->addWidget(edtFinal);
  h->addStretch();
  pcFaixa->addTab(contador, paginaContador);
  v->addWidget(pcFaixa);
  BotoesSalvarSair(this, v, btnSalvar, btnSair, botao, [this] { btnSalvarClick(); });
}

void TfrmFaixaPAF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. Running FormShow for them would overwrite dates the user has already chosen.
  if (!e->spontaneous()) FormShow();
}

// Proposes the month of the last RZ up to its day: an RZ of 17/05/2024 gives 01/05/2024 to
// 17/05/2024, which meets the limit of that date. Without a printer or a valid date the fields
// keep what they had. A printer error is shown and the dialog stays open.
void TfrmFaixaPAF::FormShow() {
  if (!ECFAtual) return;
  try {
    const QDate z = ECFAtual->GetUltimaRZData();
    if (!z.isValid()) return;
    dtpFim->setDate(z);
    dtpInicio->setDate(QDate(z.year(), z.month(), 1));
  } catch (const std::exception& e) {
    AvisoMenuPAF(this, MensagemDe(e));
  }
}

bool TfrmFaixaPAF::PorData() const { return pcFaixa->currentIndex() == 0; }
int TfrmFaixaPAF::Inicial() const { return InteiroMenuPAF(edtInicial); }
int TfrmFaixaPAF::Final() const { return InteiroMenuPAF(edtFinal); }

// The caller must choose a limit that fits the open tab, since date and counter are both passed
// and the limit decides which is looked at. The refusal has already been shown when this returns
// false, so the caller only has to stop.
bool TfrmFaixaPAF::Aceita(TLimiteFaixa limite, TAbstractECF& ecf) {
  const QString recusa = RecusaFaixa(limite, ecf, dtpFim->date(), Final());
  if (recusa.isEmpty()) return true;
  AvisoMenuPAF(this, recusa);
  return false;
}

void TfrmFaixaPAF::AssinarEMostrar(TAbstractECF& ecf, const QString& arquivo) {
  // The location is shown only when the signing reports success. Otherwise nothing is shown from
  // here.
  if (ecf.AssinaArquivo(arquivo)) TPAF::MostrarLocalArquivo(arquivo);
}

void TfrmFaixaPAF::btnSalvarClick() {
  {
    // The inner block ends the hourglass before the dialog is closed.
    TAmpulhetaMenuPAF ampulheta;
    try {
      Executar(ECFMenuPAF());
    } catch (const std::exception& e) {
      // The normal cursor returns while the message is open. It is replaced again afterwards
      // because the destructor of ampulheta restores once more, and that call needs a cursor to
      // remove.
      QGuiApplication::restoreOverrideCursor();
      AvisoMenuPAF(this, MensagemDe(e));
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  accept();
}

// ---------------------------------------------------------------- LMF

TfrmLMF::TfrmLMF(QWidget* pai)
    : TfrmFaixaPAF(pai, QStringLiteral("Leitura da Memória Fiscal"), QStringLiteral("Por intervalo de CRZ"),
                   QStringLiteral("Imprimir")) {
  // Neither option is checked at the start, so the user has to choose one. Executar handles the
  // case where none was chosen.
  auto* grupo = new QGroupBox(QStringLiteral("Tipo da Leitura"), this);
  auto* h = new QHBoxLayout(grupo);
  rbSimples = new QRadioButton(QStringLiteral("SIMPLES"), grupo);
  rbSimples->setObjectName(QStringLiteral("rbSimples"));
  rbCompleta = new QRadioButton(QStringLiteral("COMPLETA"), grupo);
  rbCompleta->setObjectName(QStringLiteral("rbCompleta"));
  h->addWidget(rbSimples);
  h->addWidget(rbCompleta);
  Topo->addWidget(grupo);
}

void TfrmLMF::Executar(TAbstractECF& ecf) {
  if (!rbSimples->isChecked() && !rbCompleta->isChecked()) {
    AvisoMenuPAF(this, QStringLiteral("Selecione um tipo de leitura"), MB::ICONINFORMATION);
    return;
  }
  const TLeituraMF tipo = rbSimples->isChecked() ? Simples : Completa;
  // The reading goes to the printer's paper, so there is no file to sign or show. The date tab is
  // held to the date of the last RZ and the other to its CRZ.
  if (PorData()) {
    if (Aceita(TLimiteFaixa::DataUltimaRZ, ecf)) ecf.LMFporData(dtpInicio->date(), dtpFim->date(), Imprimir, tipo);
  } else if (Aceita(TLimiteFaixa::CRZUltimaRZ, ecf)) {
    ecf.LMFporCRZ(Inicial(), Final(), Imprimir, tipo);
  }
}

// ---------------------------------------------------------------- MF file

TfrmArqMF::TfrmArqMF(QWidget* pai)
    : TfrmFaixaPAF(pai, QStringLiteral("Gravação de arquivo da MF"), QStringLiteral("Por intervalo de CRZ"),
                   QStringLiteral("Salvar")) {}

void TfrmArqMF::Executar(TAbstractECF& ecf) {
  QString arquivo;
  if (PorData()) {
    if (!Aceita(TLimiteFaixa::DataUltimaRZ, ecf)) return;
    // The same reading as in TfrmLMF, but always complete and sent to a file, whose path is then
    // signed and shown.
    arquivo = ecf.LMFporData(dtpInicio->date(), dtpFim->date(), ArqEspelho, Completa);
  } else {
    if (!Aceita(TLimiteFaixa::CRZUltimaRZ, ecf)) return;
    arquivo = ecf.LMFporCRZ(Inicial(), Final(), ArqEspelho, Completa);
  }
  AssinarEMostrar(ecf, arquivo);
}

// ---------------------------------------------------------------- MFD

TrptMFD::TrptMFD(QWidget* pai)
    : TfrmFaixaPAF(pai, QStringLiteral("Espelho da MFD"), QStringLiteral("Por intervalo de COO"),
                   QStringLiteral("Salvar")) {}

// A dynamic property named "Tipo" set on the dialog wins over the member. An invalid QVariant
// means that it was never set.
QString TrptMFD::Tipo() const {
  const QVariant p = property("Tipo");
  return p.isValid() ? p.toString() : tipo;
}

void TrptMFD::showEvent(QShowEvent* e) {
  // The kind can be set after construction, so the title is chosen at each show and replaces the
  // one given to the constructor.
  setWindowTitle(Tipo() == QLatin1String("E") ? QStringLiteral("Espelho da MFD") : QStringLiteral("Arquivo da MFD"));
  TfrmFaixaPAF::showEvent(e);
}

void TrptMFD::Executar(TAbstractECF& ecf) {
  QString arquivo;
  // The mirror may reach the last document or the current COO, while the other file stops at the
  // last RZ. With an RZ of 16/05 and a last document of 17/05, an end of 17/05 passes for the
  // mirror and is refused for the other.
  if (Tipo() == QLatin1String("E")) {
    if (PorData()) {
      if (!Aceita(TLimiteFaixa::DataUltimoDocumento, ecf)) return;
      arquivo = ecf.DownloadMFD(dtpInicio->date(), dtpFim->date());
    } else {
      if (!Aceita(TLimiteFaixa::COOAtual, ecf)) return;
      arquivo = ecf.DownloadMFD(Inicial(), Final());
    }
    AssinarEMostrar(ecf, arquivo);
    return;
  }
  if (PorData()) {
    if (!Aceita(TLimiteFaixa::DataUltimaRZ, ecf)) return;
    arquivo = ecf.GerarAtoCotepePAF(dtpInicio->date(), dtpFim->date());
  } else {
    if (!Aceita(TLimiteFaixa::COOUltimaRZ, ecf)) return;
    arquivo = ecf.GerarAtoCotepePAF(Inicial(), Final());
  }
  // This file is shown without going through AssinarEMostrar, unlike the mirror above.
  TPAF::MostrarLocalArquivo(arquivo);
}

// ---------------------------------------------------------------- TDM

TfrmArqTDM::TfrmArqTDM(QWidget* pai)
    : TfrmFaixaPAF(pai, QStringLiteral("Gravação de arquivo TDM"), QStringLiteral("Por intervalo de COO"),
                   QStringLiteral("Salvar")) {}

void TfrmArqTDM::Executar(TAbstractECF& ecf) {
  QString arquivo;
  if (PorData()) {
    if (!Aceita(TLimiteFaixa::DataUltimaRZ, ecf)) return;
    arquivo = ecf.GerarTDM(dtpInicio->date(), dtpFim->date());
  } else {
    if (!Aceita(TLimiteFaixa::COOUltimaRZ, ecf)) return;
    arquivo = ecf.GerarTDM(Inicial(), Final());
  }
  // The location is shown only for a path that is not empty and names an existing file.
  if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) TPAF::MostrarLocalArquivo(arquivo);
}

// ---------------------------------------------------------------- partial stock

TrptEstoqueParcial::TrptEstoqueParcial(QWidget* pai, QSqlDatabase conexao) : QDialog(pai), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Estoque"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Deixe a lista em branco para estoque total"), this));
  lstProdutos = new QListWidget(this);
  lstProdutos->setObjectName(QStringLiteral("lstProdutos"));
  v->addWidget(lstProdutos);
  dtpInicio = DataMenuPAF(this, "dtpInicio");
  dtpFim = DataMenuPAF(this, "dtpFim");
  v->addWidget(PeriodoMenuPAF(this, dtpInicio, dtpFim, QStringLiteral("Período de: ")));
  auto* botoes = new QHBoxLayout;
  btnAdicionar = BotaoMenuPAF(this, "btnAdicionar", QStringLiteral("Adicionar"));
  btnRemover = BotaoMenuPAF(this, "btnRemover", QStringLiteral("Remover"));
  btnSalvar = BotaoMenuPAF(this, "btnSalvar", QStringLiteral("Salvar"));
  btnSair = BotaoMenuPAF(this, "btnSair", QStringLiteral("Sair"));
  botoes->addWidget(btnAdicionar);
  botoes->addWidget(btnRemover);
  botoes->addStretch();
  botoes->addWidget(btnSalvar);
  botoes->addWidget(btnSair);
  v->addLayout(botoes);
  connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
  connect(btnRemover, &QPushButton::clicked, this, [this] { btnRemoverClick(); });
  connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TrptEstoqueParcial::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  // Each showing starts afresh, with today at both ends and no products. An empty list stands for
  // the total stock, so a list left from an earlier use would silently narrow the report.
  dtpInicio->setDate(QDate::currentDate());
  dtpFim->setDate(QDate::currentDate());
  lstProdutos->clear();
}

void TrptEstoqueParcial::btnAdicionarClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT idProduto AS `Código`, nome AS Nome FROM produtos"),
       QStringLiteral("WHERE (idProduto LIKE \"%%\" OR nome LIKE \"%%\")"), QStringLiteral("ORDER BY idProduto")});
  lst.Open();
  // Accepting a search that found nothing adds nothing, as there is no record whose fields could
  // be read below.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  // The entry reads like "[12] ARROZ". This text is also what btnSalvarClick hands on, so its form
  // matters beyond the display.
  lstProdutos->addItem(QLatin1Char('[') + lst.zrqAuxiliar->Fields(0).AsString() + QStringLiteral("] ") +
                       lst.zrqAuxiliar->Fields(1).AsString());
}

void TrptEstoqueParcial::btnRemoverClick() {
  QListWidgetItem* item = lstProdutos->currentItem();
  if (!item) return;
  if (Mensagem(QStringLiteral("Deseja remover o produto \r") + item->text() + QLatin1Char('?'), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) == IDNO)
    return;
  // takeItem only detaches the item from the list and leaves its ownership to the caller, hence
  // the delete.
  delete lstProdutos->takeItem(lstProdutos->row(item));
}

void TrptEstoqueParcial::btnSalvarClick() {
  {
    TAmpulhetaMenuPAF ampulheta;
    try {
      if (!InfoECFAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
      QStringList codigos;
      for (int i = 0; i < lstProdutos->count(); ++i) codigos << lstProdutos->item(i)->text();
      // A null pointer, not an empty list, asks for the total stock. The entries are passed whole,
      // with brackets and name. The list is local, so the pointer is good only for the duration of
      // the call.
      TPAF::RegistrosPAF(codigos.isEmpty() ? nullptr : &codigos, *InfoECFAtual, dtpInicio->date(), dtpFim->date());
    } catch (const std::exception& e) {
      QGuiApplication::restoreOverrideCursor();
      AvisoMenuPAF(this, MensagemDe(e));
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  accept();
}

// ---------------------------------------------------------------- DIEF annex

QString GravarAnexoDIEF(QSqlDatabase conexao, const TArqAux& arqAux, const TInfoECF& info, const QDate& inicio,
                        const QDate& fim, const QString& pasta) {
  // The printer's identification becomes part of the file name.
  if (!SoLetrasEDigitosDIEF(info.IdentNacional) || !SoLetrasEDigitosDIEF(info.NumFabricacao))
    throw Exception(QStringLiteral("O número de fabricação e a identificação nacional do ECF devem conter só "
                                   "letras e dígitos para dar nome ao arquivo."));
  // The U1 lines come first in the file and the R1 lines follow.
  QStringList linhas = TU1(conexao).GetRegistro();
  TR1 r1(conexao, arqAux);
  // Only the address is stored, so info must live until GetRegistro has returned.
  r1.InfoECF = &info;
  r1.DtInicio = inicio;
  r1.DtFim = fim;
  linhas << r1.GetRegistro();
  QByteArray dados;
  // The replacement works on a copy because l is const, and it comes before the conversion, so it
  // touches only question marks already present in the record. Every line ends in CR LF, the last
  // one too.
  for (const QString& l : linhas) dados += TextoParaAnsi(QString(l).replace(QLatin1Char('?'), QLatin1Char(' '))) + "\r\n";
  QDir().mkpath(pasta);
  // The folder is joined without a separator and must bring its own. Identification "AB1", serial
  // "X9" and an end of 31/05/2024 give "AB1X931052024.txt". The start date is not part of the
  // name, so two periods with the same end share one file name.
  const QString nome = pasta + info.IdentNacional + info.NumFabricacao + fim.toString(QStringLiteral("ddMMyyyy")) +
                       QStringLiteral(".txt");
  GravarArquivoInteiro(nome, dados);
  return nome;
}

TrptAnexoDIEF::TrptAnexoDIEF(QWidget* pai, QSqlDatabase conexao) : QDialog(pai), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Anexo da DIEF"));
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Período"), this);
  auto* g = new QVBoxLayout(grupo);
  dtpInicio = DataMenuPAF(this, "dtpInicio");
  dtpFim = DataMenuPAF(this, "dtpFim");
  g->addWidget(PeriodoMenuPAF(grupo, dtpInicio, dtpFim, QStringLiteral("de :")));
  v->addWidget(grupo);
  BotoesSalvarSair(this, v, btnSalvar, btnSair, QStringLiteral("Salvar"), [this] { btnSalvarClick(); });
}

void TrptAnexoDIEF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  const QDate hoje = QDate::currentDate();
  // Proposes the whole previous month, across the turn of the year as well: on 15/01/2024 the
  // first day is 01/12/2023, and 30 days later is 31/12/2023.
  const QDate primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
  dtpInicio->setDate(primeiro);
  dtpFim->setDate(primeiro.addDays(primeiro.daysInMonth() - 1));
}

void TrptAnexoDIEF::btnSalvarClick() {
  // Declared outside the block so that it outlives the hourglass. It stays empty when the writing
  // fails, and then no location is shown.
  QString arquivo;
  {
    TAmpulhetaMenuPAF ampulheta;
    try {
      // The report needs the printer's data and the auxiliary file, checked here, and also the
      // printer itself for the folder, which ECFMenuPAF checks with the same message.
      if (!InfoECFAtual || !ArqAuxAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
      arquivo = GravarAnexoDIEF(fConexao, *ArqAuxAtual, *InfoECFAtual, dtpInicio->date(), dtpFim->date(),
                                ECFMenuPAF().CaminhoRelatorios);
    } catch (const std::exception& e) {
      QGuiApplication::restoreOverrideCursor();
      AvisoMenuPAF(this, Exception::Rethrown(QStringLiteral("TrptAnexoDIEF.btnSalvarClick"), e));
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  if (!arquivo.isEmpty()) TPAF::MostrarLocalArquivo(arquivo);
  accept();
}
