/*
 * Lists the electronic manifests (MDF-e) by period and situation and carries each through its
 * life: emission, printing, mail, cancellation and closing. The situation field drives it: "M" is
 * still being assembled, "A" was issued, "E" was closed and "C" was cancelled, and each action
 * first checks it on the current row. The authority is reached through the emitter got from
 * TEmissorMDFeFactory, and each accepted step is written to the row and committed, since it cannot
 * be taken back there. The two event dialogs work on the list's own query, so their changes land
 * on the row the user sees.
 */
#include "documents/forms/UlstManifesto.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "dfe/uValidarChave.h"
#include "documents/URaizXMLMDFe.h"
#include "documents/forms/UManifestoComum.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UfchDetalhesManifesto.h"
#include "documents/forms/UfchManifesto.h"
#include "documents/uEmissorMDFe.h"
#include "documents/uEnviosNFe.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"
#include "voza/base/Exception.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// The hourglass until the end of the scope.
struct TEsperaManifesto {
  TEsperaManifesto() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TEsperaManifesto() { QGuiApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so a copy would take one more off than was put on.
  TEsperaManifesto(const TEsperaManifesto&) = delete;
  TEsperaManifesto& operator=(const TEsperaManifesto&) = delete;
};

// Blank or upper and lower case make no difference. A situation with no colour of its own, such as
// "M", gives an invalid QColor, which stands for no special colour.
QColor CorDaSituacao(const QString& situacao) {
  const QString s = situacao.trimmed().toUpper();
  if (s == QLatin1String("A")) return QColor(Qt::blue);
  if (s == QLatin1String("E")) return QColor(Qt::darkGreen);
  if (s == QLatin1String("C") || s == QLatin1String("R")) return QColor(Qt::red);
  return {};
}

QString SituacaoDaLinha(const TQuery& m) { return m.FieldByName(QStringLiteral("situacao")).AsString().trimmed().toUpper(); }

// The state of a manifest that may no longer be cancelled or closed: its
// message shown, true.
bool JaEncerradoOuCancelado(QWidget* w, const QString& situacao) {
  if (situacao == QLatin1String("C")) {
    TelasMovimento::Informacao(w, QStringLiteral("O MDFe já foi cancelado."));
    return true;
  }
  if (situacao == QLatin1String("E")) {
    TelasMovimento::Informacao(w, QStringLiteral("O MDFe já foi encerrado."));
    return true;
  }
  return false;
}

// The emitter with the manifest's document loaded for an event; null when
// the key is not one (silently) or after showing why it could not be had.
TEmissorMDFe* EmissorDoEvento(QWidget* w, const QString& chave, QSqlDatabase conexao) {
  // The key is judged by the list's own clock, the one its events are dated by.
  const TReturnBoolean valida = TValidaChaveNFe(chave, [] { return TelasManifesto::Agora().date(); }).GetResultado();
  if (!valida.Value) {
    TelasMovimento::Erro(w, valida.Mensage);
    return nullptr;
  }
  TEmissorMDFe* e = nullptr;
  // The factory throws when it cannot supply an emitter. The reason is shown here, so the callers
  // only have to test for null and leave.
  try {
    e = &TEmissorMDFeFactory::GetEmissorMDFe(conexao, uEmissorMDFe::toEmissao);
  } catch (const std::exception& ex) {
    TelasMovimento::Erro(w, MensagemDe(ex));
    return nullptr;
  }
  // The events act on the document loaded in the emitter, so it has to be loaded again for the
  // manifest at hand before each one.
  const TReturnBoolean r = e->CarregarPelaChave(uEmissorMDFe::txMDFe, chave);
  if (r.HasError) {
    TelasMovimento::Erro(w, r.Mensage);
    return nullptr;
  }
  return e;
}

// The event the authority accepted: its file stored, the row's new values
// posted and committed (and the dialog closed with OK).
void GravarEvento(TEmissorMDFe& e, TpcnTpEvento tipo, TQuery& m, const QVariantMap& campos, QSqlDatabase conexao) {
  // The event's file is stored before the row changes. If that throws, the row keeps its old
  // situation and nothing is committed.
  e.GravarEvento(tipo);
  // The query is shared and may already be in edit, in which case the open edit is used and
  // posted.
  if (!TelasMovimento::Editando(&m)) m.Edit();
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) m.FieldByName(it.key()).SetValue(it.value());
  m.Post();
  FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT"));
}

void ConcluirEvento(QDialog* d, TEmissorMDFe& e, TpcnTpEvento tipo, TQuery& m, const QVariantMap& campos,
                    QSqlDatabase conexao) {
  // The dialog closes only after the commit. An exception on the way leaves it open.
  GravarEvento(e, tipo, m, campos, conexao);
  d->accept();
}

// The row's cancel or closing sent before without an answer is settled
// before the other event goes (the authority's answer to that one would
// say nothing of it): one the authority holds is stored as its dialog
// stores it (the cancelled manifest's NF-e free again for another), and the
// click ends there, said; one it does not hold lets the click go on; one
// still unknown stops it.  True when the click goes on.
bool EventoPendenteResolvido(QWidget* w, TQuery& m, QSqlDatabase conexao) {
  const QString chave = m.FieldByName(QStringLiteral("chaveMDFe")).AsString().trimmed();
  TEventosNFe eventos(conexao);
  // Cancellation is looked at first, then closing. The loop goes on to the second only when the
  // first is not pending or the authority does not hold it.
  for (const TpcnTpEvento tipo : {teCancelamento, teEncerramento}) {
    const int codigo = tipo == teCancelamento ? kEventoCancelamento : 110112;
    const TEventoNFeRegistrado pendente = eventos.Evento(chave, codigo, 1);
    if (pendente.Situacao != QLatin1Char('P')) continue;
    // Settling the event ends in a commit, which would also take in the unfinished work of another
    // screen.
    if (!FormBase::TTransacaoTela::Livre(conexao, w)) return false;
    TEsperaManifesto espera;
    TEmissorMDFe* e = EmissorDoEvento(w, chave, conexao);
    if (!e) return false;
    const TReturnInteger r = e->ResolverEventoPendente(tipo);
    if (r.HasError) {
      TelasMovimento::Erro(w, r.Mensage);
      return false;
    }
    // No error and a value of zero or less means the authority has no such event, so it does not
    // stand in the way of the click.
    if (r.Value <= 0) continue;
    // For a cancellation the reason comes from the event registered at the authority or, when that
    // is empty, from the one kept locally. Only its first 50 characters go to the row, so a reason
    // of 80 loses its last 30.
    GravarEvento(*e, tipo, m,
                 tipo == teCancelamento
                     ? QVariantMap{{QStringLiteral("situacao"), QStringLiteral("C")},
                                   {QStringLiteral("motivoCancelamento"),
                                    (e->TextoEventoRegistrado().isEmpty() ? pendente.Texto : e->TextoEventoRegistrado())
                                        .left(50)}}
                     : QVariantMap{{QStringLiteral("situacao"), QStringLiteral("E")}},
                 conexao);
    TelasMovimento::Informacao(
        w, tipo == teCancelamento
               ? QString::fromUtf8("O cancelamento deste MDFe, enviado antes sem resposta, está registrado na SEFAZ: o "
                                   "MDFe foi gravado como cancelado e as suas NF-e podem ir em outro manifesto.")
               : QString::fromUtf8("O encerramento deste MDFe, enviado antes sem resposta, está registrado na SEFAZ: o "
                                   "MDFe foi gravado como encerrado."));
    // The pending event was settled, but the row is now cancelled or closed, so the action that
    // was clicked no longer applies.
    return false;
  }
  return true;
}

// Inserts before the bar's last entry, so that entry stays at the end and successive calls line up
// from left to right. The name becomes the object name, which the emission, cancel and closing
// handlers pass to ExigirDireito; renaming one of those buttons changes the right that is asked
// for.
QPushButton* BotaoManifesto(QWidget* dono, QBoxLayout* barra, const char* nome, const char* texto) {
  auto* b = FormBase::NovoBotao(dono, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(texto));
  barra->insertWidget(barra->count() - 1, b);
  return b;
}

// The dialog's font and its first line: the manifest's key, read-only.
QLineEdit* ChaveDoDialogo(QDialog* d, QFormLayout* f, const TQuery& manifesto) {
  FormBase::AplicarFonte(d);
  auto* e = new QLineEdit(d);
  e->setObjectName(QStringLiteral("edtChave"));
  e->setReadOnly(true);
  // Wide enough for the 44 digits of an access key, with a little room for the frame.
  e->setMinimumWidth(44 * e->fontMetrics().averageCharWidth() + 24);
  if (manifesto.Active() && !manifesto.IsEmpty()) e->setText(manifesto.FieldByName(QStringLiteral("chaveMDFe")).AsString());
  f->addRow(QStringLiteral("Chave da MDF-e"), e);
  return e;
}

}  // namespace

// The dialogs are run through this replaceable function, so a caller can drive them without a real
// modal loop. The default is exec.
std::function<int(QDialog&)>& TlstManifesto::ExecutarModal() {
  static std::function<int(QDialog&)> f = [](QDialog& d) { return d.exec(); };
  return f;
}

TlstManifesto::TlstManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("lstManifesto"));
  setWindowTitle(QString::fromUtf8("Lista de Manifesto Eletrônico"));
  setProperty("GrupoAcesso", QString::fromUtf8("Manifesto Eletrônico"));
  ZQMestre = consultas->zqManifesto;
  Ficha = QStringLiteral("TfmdManifesto");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  OnPrintClick = [this] { BtnPrintDamdfeClick(); };
  BtnPrint->setText(QStringLiteral("DAMDFE"));
  // The base class's model is replaced by one that colours rows by situation. The grid is linked
  // to the new model before the old one is released, so the view never points at a deleted model.
  auto* anterior = Modelo;
  Modelo = new TelasMovimento::TModeloEstilo(
      nullptr, QStringLiteral("situacao"),
      [](const QString& s) {
        TelasMovimento::TEstiloLinha e;
        e.Cor = CorDaSituacao(s);
        return e;
      },
      this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  anterior->deleteLater();

  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) {
    auto* filtros = new QVBoxLayout;
    const TelasMovimento::TFiltroPeriodo p = TelasMovimento::BarraPeriodo(
        this, filtros, QStringList{QStringLiteral("Todos")} + TelasManifesto::Situacoes(), 0,
        [this] { FormBase::Protegido([this] { Filtrar(); }); });
    dtpInicio = p.Inicio;
    dtpFim = p.Fim;
    cbSituacao = p.Situacao;
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    const QDate hoje = TelasManifesto::Agora().date();
    // The period starts as the whole current month: on 10 February 2024 it runs from the 1st to
    // the 29th.
    dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    // Index 0 puts the filter bar above all that the base form laid out.
    raiz->insertLayout(0, filtros);
  }
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) {
    btnMDFe = BotaoManifesto(lcBotoes, barra, "btnMDFe", "Gerar MDFe");
    btnSituacaoServico = BotaoManifesto(lcBotoes, barra, "btnSituacaoServico", "Situação Serviço");
    BitBtn3 = BotaoManifesto(lcBotoes, barra, "BitBtn3", "Copiar Chave");
    BitBtn2 = BotaoManifesto(lcBotoes, barra, "BitBtn2", "Cancelar MDFe");
    BitBtn4 = BotaoManifesto(lcBotoes, barra, "BitBtn4", "Encerrar MDFe");
    cxButton1 = BotaoManifesto(lcBotoes, barra, "cxButton1", "Env. Email");
  }
  // Connects a button to a method of the list. The click goes through Protegido, so an exception
  // from a handler, such as the one btnMDFeClick throws again after its rollback, arrives there
  // and not in Qt's event loop.
  const auto ligar = [this](QPushButton* b, void (TlstManifesto::*h)()) {
    connect(b, &QPushButton::clicked, this, [this, h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
  };
  ligar(btnMDFe, &TlstManifesto::btnMDFeClick);
  ligar(btnSituacaoServico, &TlstManifesto::btnSituacaoServicoClick);
  ligar(BitBtn3, &TlstManifesto::BitBtn3Click);
  ligar(BitBtn2, &TlstManifesto::BitBtn2Click);
  ligar(BitBtn4, &TlstManifesto::BitBtn4Click);
  ligar(cxButton1, &TlstManifesto::cxButton1Click);
}

void TlstManifesto::FormShow() {
  // Once: the list is shown again whenever the MDI area brings it back, and
  // its query is then the row the manifest form is editing.
  if (!fFiltrada) Filtrar();
  // Set after Filtrar, so if the filter throws, the next showing tries again.
  fFiltrada = true;
  TlstBase::FormShow();
}

// Builds the condition shared by the list and its search, with the values as parameters in v. Both
// dates are included in the period. With a situation chosen the result is "dtEmissao BETWEEN
// :lmfInicio AND :lmfFim AND situacao = :lmfSituacao"; BtnLocalizarClick rewrites parts of this
// text, so a change in wording must be followed there.
QString TlstManifesto::Condicao(QVariantMap& v) const {
  QString c = QStringLiteral("dtEmissao BETWEEN :lmfInicio AND :lmfFim");
  v.insert(QStringLiteral("lmfInicio"), dtpInicio->date());
  v.insert(QStringLiteral("lmfFim"), dtpFim->date());
  if (cbSituacao->currentIndex() > 0) {
    c += QStringLiteral(" AND situacao = :lmfSituacao");
    // The box shows the code in brackets with its description, and the column is compared with the
    // code alone.
    v.insert(QStringLiteral("lmfSituacao"), CodigoEntreColchetes(cbSituacao->currentText()));
  }
  return c;
}

void TlstManifesto::Filtrar() {
  if (!ZQMestre || !cbSituacao) return;
  QVariantMap valores;
  const QString c = Condicao(valores);
  TelasMovimento::AplicarFiltro(this, ZQMestre, c, valores);
}

QColor TlstManifesto::CorDaLinha(int linha) const {
  // The cast holds because the constructor replaced Modelo with a TModeloEstilo.
  auto* m = static_cast<TelasMovimento::TModeloEstilo*>(Modelo);
  return m->EstiloDaLinha(linha).Cor;
}

// Gives an empty text for a closed or empty query and for a null field, so callers can compare the
// result without testing for a row first.
QString TlstManifesto::Campo(const char* nome) const {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return {};
  const TField& f = ZQMestre->FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString();
}

void TlstManifesto::Informar(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION); }
void TlstManifesto::Erro(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR); }

// Returns null after showing why there is no emitter; the callers just leave in that case.
TEmissorMDFe* TlstManifesto::Emissor(int operacao) {
  try {
    return &TEmissorMDFeFactory::GetEmissorMDFe(fConexao, static_cast<uEmissorMDFe::TTipoOperacao>(operacao));
  } catch (const std::exception& e) {
    Erro(MensagemDe(e));
    return nullptr;
  }
}

// Posts the values on the current row but does not commit, unlike GravarEvento. During emission
// the commit is made by btnMDFeClick or by its closing guard.
void TlstManifesto::Gravar(const QVariantMap& campos) {
  if (!TelasMovimento::Editando(ZQMestre)) ZQMestre->Edit();
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) ZQMestre->FieldByName(it.key()).SetValue(it.value());
  ZQMestre->Post();
}

void TlstManifesto::BtnDeleteClick(QObject* Sender) {
  // Only a manifest still in "M" can be deleted; on other rows the click does nothing. With no row
  // at all the base class decides.
  if (ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty() && Campo("situacao").trimmed().toUpper() != QLatin1String("M"))
    return;
  TlstBase::BtnDeleteClick(Sender);
}

void TlstManifesto::BtnLocalizarClick() {
  QVariantMap valores;
  const QString c = Condicao(valores);
  // Each pair is an SQL expression and its column title. BtnLocalizarClick makes the SELECT list
  // from all of them and the search tests from those that begin with "m.", so the translated
  // situation and the NF-e count are shown but not searched.
  static const char* const kColunas[][2] = {
      {"m.idManifesto", "ID"},
      {"CASE m.situacao WHEN 'M' THEN 'Montando' WHEN 'A' THEN 'Emitido' WHEN 'E' THEN 'Encerrado' WHEN 'C' THEN "
       "'Cancelado' ELSE '' END",
       "Situação"},
      {"m.chaveMDFe", "Chave MDFe"},        {"m.numMDF", "Num. MDF"},
      {"m.dtEmissao", "Dt. Emissão"},       {"m.hrEmissao", "Hr. Emissão"},
      {"m.dtIniViagem", "Dt. Ini. Viagem"}, {"m.hrIniViagem", "Hr. Ini. Viagem"},
      {"m.UFIni", "UF Carregamento"},       {"m.UFFim", "UF Descarregamento"},
      {"m.RNTRC", "RNTRC"},                 {"m.CIOT", "CIOT"},
      {"(SELECT COUNT(*) FROM nfe_manifesto AS n INNER JOIN cidade_manifesto AS cm ON (cm.idCidadeManifesto = "
       "n.idCidadeManifesto) WHERE cm.idManifesto = m.idManifesto)",
       "Qtde. NFe."},
      {"m.vCarga", "Valor Carga"},          {"m.pesoCarga", "Peso Carga"}};
  QStringList colunas, testes;
  for (const auto& col : kColunas) {
    colunas << QString::fromLatin1(col[0]) + QStringLiteral(" AS \"") + QString::fromUtf8(col[1]) + QLatin1Char('"');
    if (QLatin1String(col[0]).startsWith(QLatin1String("m.")))
      testes << QString::fromLatin1(col[0]) + QStringLiteral(" LIKE \"%%\"");
  }
  QString condicao = c;
  // Adds the table alias by replacing text, which gives "m.dtEmissao BETWEEN ..." and "m.situacao
  // = ...". The parameter names stay as they were, so the values from Condicao still fit.
  condicao.replace(QStringLiteral("dtEmissao"), QStringLiteral("m.dtEmissao"))
      .replace(QStringLiteral("situacao ="), QStringLiteral("m.situacao ="));
  const QStringList sql{QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")),
                        QStringLiteral("FROM manifesto AS m"), QStringLiteral("WHERE ") + condicao,
                        QStringLiteral("  AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                        QStringLiteral("ORDER BY m.idManifesto")};
  QMap<QString, QVariant> p;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) p.insert(it.key(), it.value());
  // The search keeps to the list's period and situation, so it offers rows the list can move to.
  // An invalid id means that nothing was chosen.
  const QVariant id = TelasMovimento::Buscar(this, fConexao, sql, p);
  if (!id.isValid()) return;
  TelasMovimento::IrPara(ZQMestre, cxGrid1DBTableView1, QStringLiteral("idManifesto"), id);
}

void TlstManifesto::BtnPrintDamdfeClick() {
  // A manifest in "M" has not been accepted yet, so there is no issued document to print.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty() || SituacaoDaLinha(*ZQMestre) == QLatin1String("M")) return;
  TEmissorMDFe* e = Emissor(uEmissorMDFe::toEmissao);
  if (!e) return;
  const TReturnBoolean r = e->CarregarPelaChave(uEmissorMDFe::txMDFe, Campo("chaveMDFe"));
  if (r.HasError) return Erro(r.Mensage);
  e->Imprimir();
}

void TlstManifesto::BitBtn3Click() {
  // Without a current row Campo is empty, and the clipboard is then set to an empty text.
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Campo("chaveMDFe"));
}

void TlstManifesto::btnSituacaoServicoClick() {
  TEmissorMDFe* e = Emissor(uEmissorMDFe::toEmissao);
  if (!e) return;
  const TReturnBoolean r = e->ConsultaServico();
  if (r.HasError) return Erro(r.Mensage);
  if (r.Value) Informar(QString::fromUtf8("Serviço em Operação"));
}

// ---- Emission ----

void TlstManifesto::btnMDFeClick() {
  // The checks run from cheap to costly and all come before the first write: the right, the row,
  // its situation, a document still waiting, then the connection and the emitter.
  if (!FormBase::ExigirDireito(this, btnMDFe->objectName())) return;
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
  const QString situacao = SituacaoDaLinha(*ZQMestre);
  if (JaEncerradoOuCancelado(this, situacao)) return;
  if (situacao == QLatin1String("A")) return Informar(QStringLiteral("O MDFe já foi Emitido."));
  // With this emitter setting, a file named after the key plus "-mdfe.xml" in the waiting folder
  // means an earlier request has no answer yet, and sending again is refused. The test for an
  // empty key matters: without it the name searched for would be just "-mdfe.xml".
  if (GetConfig(QStringLiteral("NFe"), QStringLiteral("EmissorNFe"), 1, fConexao).toInt() == 1 &&
      !Campo("chaveMDFe").trimmed().isEmpty() && !Empresa.Aguardando.isEmpty() &&
      !LocalizarArquivo(Empresa.Aguardando, Campo("chaveMDFe").trimmed() + QStringLiteral("-mdfe.xml"), true).isEmpty())
    return Informar(QStringLiteral("MDFe aguardando processamento."));

  // The emission commits: not over another screen's open work.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // The id is read now because the XML is later built from the stored manifest, not from the
  // screen.
  const qlonglong id = ZQMestre->FieldByName(QStringLiteral("idManifesto")).AsLargeInt();
  // The emitter and its settings are checked before anything is written: a
  // refusal leaves the manifest as it was.
  TEmissorMDFe* e = Emissor(uEmissorMDFe::toEmissao);
  if (!e) return;
  // The emitter waits for outside programs on this thread (the windows
  // repaint, the user's input is dropped); should the list be gone all the
  // same when a wait ends, nothing more is done on it.
  const QPointer<TlstManifesto> viva(this);
  // Runs on every way out after the number is taken, whether a return or an exception: it restores
  // the cursor and commits what was posted, unless Pendente reports open work. It keeps its own
  // copy of the connection and touches nothing of the list, which may be gone by then. A
  // destructor must not let an exception out, so all are caught.
  struct TFimEmissao {
    QSqlDatabase conexao;
    ~TFimEmissao() {
      QGuiApplication::restoreOverrideCursor();
      try {
        if (FormBase::TTransacaoTela::Pendente(conexao, nullptr).isEmpty())
          FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT"));
      } catch (...) {
      }
    }
  };
  // The emission date and the number, committed at once so that the AIDF row
  // is not held while the authority answers.
  const QDateTime agora = TelasManifesto::Agora();
  QVariantMap cabecalho{{QStringLiteral("dtEmissao"), agora.date()}, {QStringLiteral("hrEmissao"), agora.time()}};
  const qlonglong idAidf = ZQMestre->FieldByName(QStringLiteral("idAidf")).AsLargeInt();
  try {
    // A number is taken only if the row has a series and no number yet. If an emission is refused
    // after taking number 12, the next attempt finds 12 on the row and uses it again, leaving no
    // gap.
    if (idAidf != 0 && ZQMestre->FieldByName(QStringLiteral("numMDF")).AsInteger() < 1)
      cabecalho.insert(QStringLiteral("numMDF"), TelasManifesto::TomarNumeroMDF(fConexao, idAidf));
    Gravar(cabecalho);
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  } catch (...) {
    // The row leaves edit mode first, then the rollback undoes both the header and the number
    // taken from the series. The exception goes on to the caller.
    if (TelasMovimento::Editando(ZQMestre)) ZQMestre->Cancel();
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("ROLLBACK"));
    throw;
  }
  // The cursor is set only after the block above, whose failure leaves without the guard. From
  // here on the guard created next restores it.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TFimEmissao fim{fConexao};

  // The XML reads the date and number stored above, so it cannot be built earlier. The key it
  // produces is posted before sending, so the row still names its document when a later step is
  // refused.
  TRaizXMLMDFe raiz(nullptr, fConexao, &e->GetVOZaMDFe());
  raiz.SetManifesto(id);
  raiz.Salvar();
  Gravar({{QStringLiteral("chaveMDFe"), raiz.ChaveMDFe()}});

  // A refusal the component raises instead of answering is shown like any
  // other: the manifest stays in "M".
  try {
    // The file is read back into the emitter and checked against the business rules before it is
    // sent, so a faulty manifest never reaches the authority.
    const TReturnBoolean lido = e->LerArquivoXML(raiz.FileName());
    if (lido.HasError) return Erro(lido.Mensage);
    QString erros;
    if (!e->ValidarRegrasdeNegocios(erros)) return Erro(erros);
    const TReturnBoolean enviado = e->Enviar(1, false);
    // The wait inside Enviar may have outlived the list. This test has to come before any use of a
    // member, including the error messages below.
    if (!viva) return;
    if (enviado.HasError || !enviado.Value) {
      // A duplicate means the authority already has this manifest, perhaps from a sending whose
      // answer was lost. It is then looked up, and if confirmed the emission goes on as if it had
      // just been accepted; any other refusal ends here.
      if (!e->DuplicidadeMDFe()) return Erro(enviado.Mensage);
      const TReturnBoolean verificado = e->VerificarMDFe();
      if (!viva) return;
      if (verificado.HasError || !verificado.Value) return Erro(verificado.Mensage);
    }
  } catch (const std::exception& ex) {
    if (!viva) return;
    return Erro(MensagemDe(ex));
  }
  // Reached only with the manifest accepted. The file is stored before the row becomes "A", and
  // the guard commits the change on the way out.
  e->GravarXML(QString());
  Gravar({{QStringLiteral("situacao"), QStringLiteral("A")}});
}

// ---- Mail ----

void TlstManifesto::cxButton1Click() {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty() || SituacaoDaLinha(*ZQMestre) == QLatin1String("M")) return;
  QString email;
  // Asks again while the answer is blank; cancelling the box is the way out.
  do {
    if (!TelasServicos::PedirTexto()(this, windowTitle(), QStringLiteral("Informe o email."), email)) return;
    email = email.trimmed();
  } while (email.isEmpty());
  if (!UValidadores::ValidarEmail(email, false)) return Erro(QString::fromUtf8("Email Inválido."));
  TEmissorMDFe* e = Emissor(uEmissorMDFe::toEnvioEmail);
  if (!e) return;
  TReturnBoolean r = e->CarregarPelaChave(uEmissorMDFe::txMDFe, Campo("chaveMDFe"));
  // Sending is tried only if the document loaded, so r holds the first error of the two steps and
  // one message is enough.
  if (!r.HasError) r = e->EnviarEmail(QString(), email);
  if (r.HasError) Erro(r.Mensage);
}

// ---- Cancellation and closing ----

void TlstManifesto::BitBtn2Click() {
  if (!FormBase::ExigirDireito(this, BitBtn2->objectName())) return;
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
  if (JaEncerradoOuCancelado(this, SituacaoDaLinha(*ZQMestre))) return;
  // Comes before the deadline: a cancellation that was already accepted has to be recorded even
  // when the time for a new one has run out.
  if (!EventoPendenteResolvido(this, *ZQMestre, fConexao)) return;
  const int limite = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("PrasoCancelamentoMDFE"), 7, fConexao).toInt();
  const QDateTime emissao(ZQMestre->FieldByName(QStringLiteral("dtEmissao")).AsDate(),
                          ZQMestre->FieldByName(QStringLiteral("hrEmissao")).AsTime());
  // Whole hours, with the fraction dropped. With the default limit of 7, a manifest issued at
  // 10:00 gives 7 at 17:59 and goes on, and 8 at 18:00 and is refused.
  const qint64 horas = emissao.secsTo(TelasManifesto::Agora()) / 3600;
  if (limite < horas)
    return Informar(QString::fromUtf8("Uma MDFe só pode ser cancelada em até ") + QString::number(limite) +
                    QString::fromUtf8(" horas apos sua emissão."));
  TfrmCancelaMDFe f(this, *ZQMestre, fConexao);
  ExecutarModal()(f);
}

// Passes the same checks as the cancellation, except that closing has no deadline.
void TlstManifesto::BitBtn4Click() {
  if (!FormBase::ExigirDireito(this, BitBtn4->objectName())) return;
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
  if (JaEncerradoOuCancelado(this, SituacaoDaLinha(*ZQMestre))) return;
  if (!EventoPendenteResolvido(this, *ZQMestre, fConexao)) return;
  TfrmEncerraMDFe f(this, *ZQMestre, fConexao);
  ExecutarModal()(f);
}

// Keeps a reference to the list's query, so the query must outlive the dialog and stay on the same
// row. BitBtn2Click ensures the first by running the dialog as a local, modal object.
TfrmCancelaMDFe::TfrmCancelaMDFe(QWidget* pai, TQuery& manifesto, QSqlDatabase conexao)
    : QDialog(pai), fManifesto(manifesto), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmCancelaMDFe"));
  setWindowTitle(QStringLiteral("Cancelamento de MDFe"));
  auto* f = new QFormLayout(this);
  edtChave = ChaveDoDialogo(this, f, fManifesto);
  mmMotivo = new QPlainTextEdit(this);
  mmMotivo->setObjectName(QStringLiteral("mmMotivo"));
  // Tab moves on to the buttons instead of being typed into the reason.
  mmMotivo->setTabChangesFocus(true);
  f->addRow(QStringLiteral("Motivo"), mmMotivo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnCancelar = FormBase::NovoBotao(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar a MDFe"));
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  botoes->addWidget(btnCancelar);
  botoes->addWidget(btnSair);
  f->addRow(botoes);
  connect(btnCancelar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCancelarClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCancelaMDFe::btnCancelarClick() {
  const QString motivo = mmMotivo->toPlainText();
  // The length is taken as typed, spaces included: 14 characters are refused and 15 accepted.
  if (motivo.size() < 15 || motivo.size() > 1000)
    return TelasMovimento::Informacao(this, QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres."));
  if (Mensagem(QStringLiteral("Deseja realmente cancelar essa MDFe?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // The accepted event is committed at once: not over another screen's open work.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Created after the question and the connection check, so the hourglass covers only the work
  // with the authority.
  TEsperaManifesto espera;
  TEmissorMDFe* e = EmissorDoEvento(this, edtChave->text().trimmed(), fConexao);
  if (!e) return;
  const TReturnInteger r = e->CancelarMDFe(motivo);
  // The number in front is the value returned with the error. The dialog stays open, so the reason
  // can be corrected and sent again.
  if (r.HasError) return TelasMovimento::Erro(this, QString::number(r.Value) + QStringLiteral(" - ") + r.Mensage);
  // The authority gets the whole reason, but the row keeps 50 characters, taken from the text
  // registered with the event when there is one.
  ConcluirEvento(this, *e, teCancelamento, fManifesto,
                 {{QStringLiteral("situacao"), QStringLiteral("C")},
                  {QStringLiteral("motivoCancelamento"),
                   (e->TextoEventoRegistrado().isEmpty() ? motivo : e->TextoEventoRegistrado()).left(50)}},
                 fConexao);
}

TfrmEncerraMDFe::TfrmEncerraMDFe(QWidget* pai, TQuery& manifesto, QSqlDatabase conexao)
    : QDialog(pai), fManifesto(manifesto), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmEncerraMDFe"));
  setWindowTitle(QStringLiteral("Encerramento de MDFe"));
  auto* f = new QFormLayout(this);
  edtChave = ChaveDoDialogo(this, f, fManifesto);
  auto* grupo = new QGroupBox(QStringLiteral("Cidade Encerramento"), this);
  auto* g = new QHBoxLayout(grupo);
  edtUF = new QLineEdit(grupo);
  edtUF->setObjectName(QStringLiteral("edtUF"));
  edtUF->setMaximumWidth(50);
  edtCidade = new QLineEdit(grupo);
  edtCidade->setObjectName(QStringLiteral("edtCidade"));
  // State and city are filled only by the city picker, so the text shown always matches the codes
  // kept in fUF and fCidade.
  for (QLineEdit* e : {edtUF, edtCidade}) e->setReadOnly(true);
  btnCidade = new QPushButton(QStringLiteral("..."), grupo);
  btnCidade->setObjectName(QStringLiteral("btnCidade"));
  g->addWidget(TelasMovimento::Rotulado(grupo, QStringLiteral("UF"), edtUF));
  g->addWidget(TelasMovimento::Rotulado(grupo, QStringLiteral("Cidade"), edtCidade), 1);
  g->addWidget(btnCidade, 0, Qt::AlignBottom);
  f->addRow(grupo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnEncerrar = FormBase::NovoBotao(this, QStringLiteral("btnEncerrar"), QStringLiteral("Encerrar"), QStringLiteral("Encerrar a MDFe"));
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  botoes->addWidget(btnEncerrar);
  botoes->addWidget(btnSair);
  f->addRow(botoes);
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCidadeClick(); }); });
  connect(btnEncerrar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnEncerrarClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEncerraMDFe::btnCidadeClick() {
  QVariantMap l;
  // With no current row the id is 0, and the picker looks for the cities of manifest 0.
  const qlonglong id = fManifesto.Active() && !fManifesto.IsEmpty()
                           ? qlonglong(fManifesto.FieldByName(QStringLiteral("idManifesto")).AsLargeInt())
                           : 0;
  // Offers only cities of this manifest, those stored with tipo 'D'. Leaving the picker without a
  // choice keeps the city picked before.
  if (!TelasManifesto::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"),
                                {QStringLiteral("SELECT c.uf AS \"UF\", c.cidade AS \"Cidade\", c.codCidade AS \"Cod. Cidade\""),
                                 QStringLiteral("FROM cidade_manifesto AS cm INNER JOIN cidades AS c ON (c.codCidade = cm.codCidade)"),
                                 QStringLiteral("WHERE cm.tipo = 'D' AND cm.idManifesto = :manifestoEncerra"),
                                 QStringLiteral("  AND (c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
                                 QStringLiteral("ORDER BY c.uf, c.cidade")},
                                {{QStringLiteral("manifestoEncerra"), id}}, l, {QStringLiteral("Cod. Cidade")}))
    return;
  edtUF->setText(l.value(QStringLiteral("UF")).toString());
  edtCidade->setText(l.value(QStringLiteral("Cidade")).toString());
  const QString codigo = l.value(QStringLiteral("Cod. Cidade")).toString().trimmed();
  fCidade = codigo.toInt();
  // A Brazilian city code begins with the two digits of its state: 3550308 gives city 3550308 and
  // state 35.
  fUF = codigo.left(2).toInt();
}

void TfrmEncerraMDFe::btnEncerrarClick() {
  // Zero means that no city has been picked. Both codes are set together, so testing one is
  // enough.
  if (fCidade == 0) {
    TelasMovimento::Informacao(this, QStringLiteral("Selecione a cidade de encerramento do MDFe."));
    btnCidade->setFocus();
    return;
  }
  if (Mensagem(QStringLiteral("Deseja realmente Encerrar essa MDFe?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  TEsperaManifesto espera;
  TEmissorMDFe* e = EmissorDoEvento(this, edtChave->text().trimmed(), fConexao);
  if (!e) return;
  const TReturnInteger r = e->EncerrarMDFe(fUF, fCidade);
  if (r.HasError) return TelasMovimento::Erro(this, QString::number(r.Value) + QStringLiteral(" - ") + r.Mensage);
  // Only the situation changes; a closing stores no reason on the row.
  ConcluirEvento(this, *e, teEncerramento, fManifesto, {{QStringLiteral("situacao"), QStringLiteral("E")}}, fConexao);
}

// Registers each screen under its class name with a function that creates it on demand. The names
// must match those used to open the forms, such as "TfmdManifesto" in the list's Ficha. The
// functions keep the consultas pointer, so that object has to live as long as screens can still be
// opened.
void RegistrarTelasManifesto(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TlstManifesto"), [consultas, conexao] { return new TlstManifesto(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfmdManifesto"), [consultas, conexao] { return new TfmdManifesto(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchCidadeManifesto"),
                [consultas, conexao] { return new TfchCidadeManifesto(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchPercuso"), [consultas, conexao] { return new TfchPercuso(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchLacreManifesto"),
                [consultas, conexao] { return new TfchLacreManifesto(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchMotorista"), [consultas, conexao] { return new TfchMotorista(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchVeiculoReboque"),
                [consultas, conexao] { return new TfchVeiculoReboque(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchValePedagio"), [consultas, conexao] { return new TfchValePedagio(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchNFeManifesto"), [consultas, conexao] { return new TfchNFeManifesto(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchUnidTransp"), [consultas, conexao] { return new TfchUnidTransp(consultas, conexao); });
}
