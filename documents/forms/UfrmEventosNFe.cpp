#include "documents/forms/UfrmEventosNFe.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "dfe/uValidarChave.h"
#include "documents/uEmissorNFe.h"
#include "documents/uEnviosNFe.h"
#include "documents/uOperacoesMovimentacao.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/controller/uBloVendas.h"
#include "voza/base/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// The hourglass until the end of the scope.
struct TCursorEspera {
  TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;
};

void AvisoEvento(QWidget* f, const QString& t) { Mensagem(t, f->windowTitle(), MB::OK | MB::ICONINFORMATION); }
void ErroEvento(QWidget* f, const QString& t) { Mensagem(t, f->windowTitle(), MB::OK | MB::ICONERROR); }
bool PerguntaEvento(QWidget* f, const QString& t) {
  return Mensagem(t, f->windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

QLineEdit* SomenteLeitura(QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setReadOnly(true);
  return e;
}

// The row of the form's buttons.
void Botoes(QDialog* d, QVBoxLayout* raiz, QPushButton* ok, QPushButton* sair) {
  auto* barra = new QHBoxLayout;
  barra->addStretch(1);
  barra->addWidget(ok);
  barra->addWidget(sair);
  raiz->addLayout(barra);
  QObject::connect(sair, &QPushButton::clicked, d, &QDialog::reject);
}

// The key of the movement row, its check and the emitter of its model
// ("65" the NFC-e's, the rest the NF-e's); null when the key is not valid
// (silently) or the emitter failed (shown).
TEmissorNFe* EmissorDaChave(QWidget* f, const QString& chave, QSqlDatabase c) {
  TValidaChaveNFe v(chave);
  if (v.GetResultado().HasError || !v.GetResultado().Value) return nullptr;
  return EventosNFe::EmissorOuErro(f, v.Modelo() == QLatin1String("65") ? uEmissorNFe::toNFCe : uEmissorNFe::toNFe, c);
}

// A letter's text as the authority compares it: trimmed, without accents.
QString TextoComparavel(const QString& t) { return UString::RemoverAcentos(t.simplified()); }

}  // namespace

namespace EventosNFe {

TEmissorNFe* EmissorOuErro(QWidget* form, int tipoVenda, QSqlDatabase conexao) {
  try {
    return &TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::TTipoVendaXML(tipoVenda), conexao, uEmissorNFe::toEmissao);
  } catch (const std::exception& e) {
    ErroEvento(form, MensagemDe(e));
    return nullptr;
  }
}

}  // namespace EventosNFe

// ---- Cancellation ----

TfrmCancelaNFe::TfrmCancelaNFe(QWidget* pai, TQuery& movimentacao, QSqlDatabase conexao)
    : QDialog(pai), fMov(movimentacao), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmCancelaNFe"));
  setWindowTitle(QStringLiteral("Cancelamento de NFe"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtChave = SomenteLeitura(this);
  edtChave->setObjectName(QStringLiteral("edtChave"));
  edtMotivo = new QLineEdit(this);
  edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
  edtMotivo->setMaxLength(255);
  f->addRow(QStringLiteral("Chave da NF-e"), edtChave);
  f->addRow(QStringLiteral("Motivo"), edtMotivo);
  raiz->addLayout(f);
  btnGerar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnGerar->setObjectName(QStringLiteral("btnGerar"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  Botoes(this, raiz, btnGerar, btnSair);
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  resize(520, 140);
  FormShow();
}

void TfrmCancelaNFe::FormShow() {
  edtChave->setText(fMov.Active() ? fMov.FieldByName(QStringLiteral("chaveNFe")).AsString() : QString());
  edtMotivo->clear();
  btnGerar->setEnabled(true);
}

void TfrmCancelaNFe::btnGerarClick() {
  const QString motivo = edtMotivo->text().trimmed();
  if (motivo.size() < 15) {
    AvisoEvento(this, QStringLiteral("O motivo deve ter no mínimo 15 caracteres"));
    edtMotivo->setFocus();
    return;
  }
  if (!PerguntaEvento(this, QStringLiteral("Deseja realmente cancelar essa NFe/NFCe?"))) return;
  TCursorEspera espera;
  const QString chave = edtChave->text();
  TEmissorNFe* e = EmissorDaChave(this, chave, fConexao);
  if (!e) return;
  const TReturnBoolean carregada = e->CarregarPelaChave(uEmissorNFe::txNFe, chave);
  if (carregada.HasError) {
    ErroEvento(this, carregada.Mensage);
    return;
  }
  const TReturnInteger r = e->CancelarNFe(motivo);
  if (r.HasError) {
    ErroEvento(this, QString::number(r.Value) + QStringLiteral(" - ") + r.Mensage);
    return;
  }
  // The authority has cancelled it: the movement says so before anything
  // else is tried, so that no failure further on can lose the cancellation.
  const std::int64_t id = fMov.FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt();
  try {
    e->GravarEvento(teCancelamento);
    fMov.Edit();
    fMov.FieldByName(QStringLiteral("stMov")).SetAsString(QStringLiteral("C"));
    // The reason the authority holds (an earlier cancel whose answer was
    // lost may have carried another one).
    fMov.FieldByName(QStringLiteral("motivoCancelamento"))
        .SetAsString(e->TextoEventoRegistrado().isEmpty() ? motivo : e->TextoEventoRegistrado());
    fMov.Post();
    // The counter sale the NFC-e was issued for is cancelled with it: the
    // sale lists and reports no longer count it as finished.
    QSqlQuery venda(fConexao);
    ExecutarSQLPreparado(venda,
                         QStringLiteral("UPDATE vendas v JOIN movimentacao m ON (m.idVenda = v.idVenda) "
                                        "SET v.status = 'C' WHERE m.idMovimentacao = ? AND v.status = 'F'"),
                         {QVariant::fromValue<qlonglong>(id)});
    CancelarEntregasPendentesDoMovimento(fConexao, id);
    fConexao.commit();
  } catch (const std::exception& ex) {
    fConexao.rollback();
    if (fMov.State() != TDataSetState::dsBrowse) fMov.Cancel();
    ErroEvento(this, QStringLiteral("A NFe/NFCe foi cancelada na SEFAZ, mas não foi possível gravar o cancelamento:\r") +
                         MensagemDe(ex));
    return;
  }
  try {
    CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, id, fConexao);
    fConexao.commit();
  } catch (const std::exception& ex) {
    fConexao.rollback();
    ErroEvento(this, QStringLiteral("A NFe/NFCe foi cancelada, mas as suas contas não:\r") + MensagemDe(ex));
  }
  accept();
}

// ---- Correction letter ----

TfrmCartaCorrecao::TfrmCartaCorrecao(QWidget* pai, TQuery& movimentacao, QSqlDatabase conexao)
    : QDialog(pai), fMov(movimentacao), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmCartaCorrecao"));
  setWindowTitle(QStringLiteral("Carta de Correção Eletrônica"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtChave = SomenteLeitura(this);
  edtChave->setObjectName(QStringLiteral("edtChave"));
  mTexto = new QPlainTextEdit(this);
  mTexto->setObjectName(QStringLiteral("mTexto"));
  lbStatus = new QLabel(QStringLiteral("Status"), this);
  f->addRow(QStringLiteral("Chave da NF-e"), edtChave);
  f->addRow(QStringLiteral("Justificativa"), mTexto);
  raiz->addLayout(f);
  raiz->addWidget(lbStatus);
  btnGerar = new QPushButton(QStringLiteral("Gerar CCe"), this);
  btnGerar->setObjectName(QStringLiteral("btnGerar"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  Botoes(this, raiz, btnGerar, btnSair);
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  resize(560, 320);
  FormShow();
}

void TfrmCartaCorrecao::FormShow() {
  const bool aberto = fMov.Active();
  edtChave->setText(aberto ? fMov.FieldByName(QStringLiteral("chaveNFe")).AsString() : QString());
  mTexto->setPlainText(aberto ? fMov.FieldByName(QStringLiteral("textoCCe")).AsString() : QString());
  btnGerar->setEnabled(true);
}

void TfrmCartaCorrecao::btnGerarClick() {
  const QString texto = mTexto->toPlainText();
  if (texto.size() < 15 || texto.size() > 1000) {
    AvisoEvento(this, QStringLiteral("O texto deve conter no mínimo 15 e no máximo 1000 caracteres."));
    mTexto->setFocus();
    return;
  }
  TCursorEspera espera;
  const QString chave = edtChave->text();
  TEmissorNFe* e = EmissorDaChave(this, chave, fConexao);
  if (!e) return;
  // The next letter follows the last one the authority registered; one
  // sent without an answer goes first under its own number (the emitter
  // asks for it before anything goes).
  TEventosNFe eventos(fConexao);
  const int n = std::max(fMov.FieldByName(QStringLiteral("numCCe")).AsInteger(),
                         eventos.UltimoRegistrado(chave, kEventoCartaCorrecao));
  const TEventoNFeRegistrado pendente = eventos.Pendente(chave, kEventoCartaCorrecao);
  const int seq = pendente.Situacao == QLatin1Char('P') && pendente.Seq > n ? pendente.Seq : n + 1;
  if (seq > kMaximoCartasCorrecao) {
    AvisoEvento(this, LimiteCartasCorrecao());
    return;
  }
  const TReturnBoolean carregada = e->CarregarPelaChave(uEmissorNFe::txNFe, chave);
  if (carregada.HasError) {
    ErroEvento(this, carregada.Mensage);
    return;
  }
  const TReturnInteger r = e->CartaCorrecaoEletronica(seq, texto);
  if (r.HasError) {
    ErroEvento(this, QString::number(r.Value) + QStringLiteral(" - ") + r.Mensage);
    return;
  }
  // What the authority holds under the number is what is kept: a letter
  // sent before without an answer may carry an earlier text.
  const int registrada = e->SeqEventoRegistrado() > 0 ? e->SeqEventoRegistrado() : seq;
  const QString tido = e->TextoEventoRegistrado().isEmpty() ? texto : e->TextoEventoRegistrado();
  const bool outroTexto = TextoComparavel(tido) != TextoComparavel(texto);
  try {
    e->GravarEvento(teCCe);
    fMov.Edit();
    fMov.FieldByName(QStringLiteral("numCCe")).SetAsInteger(std::max(n, registrada));
    fMov.FieldByName(QStringLiteral("textoCCe")).SetAsString(outroTexto ? tido : texto);
    fMov.Post();
    fConexao.commit();
  } catch (const std::exception& ex) {
    fConexao.rollback();
    if (fMov.State() != TDataSetState::dsBrowse) fMov.Cancel();
    ErroEvento(this, QStringLiteral("A carta de correção foi registrada na SEFAZ, mas não foi possível gravá-la:\r") +
                         MensagemDe(ex));
    return;
  }
  if (outroTexto) {
    mTexto->setPlainText(tido);
    AvisoEvento(this, QString::fromUtf8("A carta de correção %1, enviada antes sem resposta, ficou registrada na SEFAZ "
                                        "com o texto enviado então, que foi o guardado. O texto digitado agora não foi "
                                        "enviado: gere outra carta de correção para ele.")
                          .arg(registrada));
  }
  accept();
}

// ---- Number voiding ----

TfrmInutilizacaoNFe::TfrmInutilizacaoNFe(QWidget* pai, TQuery& aidfs, QSqlDatabase conexao)
    : QDialog(pai), fAidfs(aidfs), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmInutilizacaoNFe"));
  setWindowTitle(QStringLiteral("Inutilização de NFe"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtEspecie = SomenteLeitura(this);
  edtSerie = SomenteLeitura(this);
  edtAidf = SomenteLeitura(this);
  edtUltimoNumero = SomenteLeitura(this);
  edtNumInicial = new QSpinBox(this);
  EditEx::TornarInteira(edtNumInicial);
  edtNumFinal = new QSpinBox(this);
  EditEx::TornarInteira(edtNumFinal);
  for (QSpinBox* s : {edtNumInicial, edtNumFinal}) s->setRange(0, 999999999);
  edtNumInicial->setObjectName(QStringLiteral("edtNumInicial"));
  edtNumFinal->setObjectName(QStringLiteral("edtNumFinal"));
  edtJustificativa = new QLineEdit(this);
  edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
  edtJustificativa->setMaxLength(255);
  f->addRow(QStringLiteral("Espécie"), edtEspecie);
  f->addRow(QStringLiteral("Série"), edtSerie);
  f->addRow(QStringLiteral("AIDF"), edtAidf);
  f->addRow(QStringLiteral("Último Número"), edtUltimoNumero);
  f->addRow(QStringLiteral("Número Inicial"), edtNumInicial);
  f->addRow(QStringLiteral("Número Final"), edtNumFinal);
  f->addRow(QStringLiteral("Justificativa"), edtJustificativa);
  raiz->addLayout(f);
  LabelStatus = new QLabel(this);
  LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
  LabelStatus->setWordWrap(true);
  auto* status = new QFormLayout;
  status->addRow(QStringLiteral("Status"), LabelStatus);
  raiz->addLayout(status);
  btnInutilizar = new QPushButton(QStringLiteral("Inutilizar"), this);
  btnInutilizar->setObjectName(QStringLiteral("btnInutilizar"));
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  Botoes(this, raiz, btnInutilizar, btnCancelar);
  connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
  resize(480, 300);
  FormShow();
}

void TfrmInutilizacaoNFe::FormShow() {
  auto campo = [this](const char* n) { return fAidfs.FieldByName(QString::fromLatin1(n)).AsString(); };
  edtEspecie->setText(campo("especie"));
  edtSerie->setText(campo("serie"));
  edtAidf->setText(campo("aidf"));
  edtUltimoNumero->setText(campo("ultimoNumero"));
  const int proximo = fAidfs.FieldByName(QStringLiteral("ultimoNumero")).AsInteger() + 1;
  edtNumInicial->setValue(proximo);
  edtNumFinal->setValue(proximo);
  edtJustificativa->clear();
  LabelStatus->clear();
  btnInutilizar->setEnabled(true);
}

QString TfrmInutilizacaoNFe::ChkNotasEmitidasNoIntervalo() const {
  return OperacoesMovimentacao::NotasEmitidasNoIntervalo(fConexao, fAidfs.FieldByName(QStringLiteral("idAidf")).AsInteger(),
                                                         edtNumInicial->value(), edtNumFinal->value())
      .join(QStringLiteral(", "));
}

void TfrmInutilizacaoNFe::btnInutilizarClick() {
  const QString justificativa = edtJustificativa->text().trimmed();
  if (justificativa.size() < 15) {
    AvisoEvento(this, QStringLiteral("A justificativa deve conter no mínimo 15 caracteres."));
    edtJustificativa->setFocus();
    return;
  }
  const QString emitidas = ChkNotasEmitidasNoIntervalo();
  if (!emitidas.isEmpty()) {
    AvisoEvento(this, QStringLiteral("A(s) nota(s) ") + emitidas + QStringLiteral(" foi(ram) emitida(s) no intervalo."));
    return;
  }
  if (!PerguntaEvento(this, QStringLiteral("Deseja realmente inutilizar a sequencia informada?"))) return;
  TCursorEspera espera;
  const QString especie = fAidfs.FieldByName(QStringLiteral("especie")).AsString().toUpper();
  const bool nfce = especie == QLatin1String("NFCE");
  TEmissorNFe* e = EventosNFe::EmissorOuErro(this, nfce ? uEmissorNFe::toNFCe : uEmissorNFe::toNFe, fConexao);
  if (!e) return;
  const int ultimo = edtNumFinal->value();
  const int modelo = nfce ? 65 : 55;
  const TFaixaInutilizada faixa{RemoverCaracteresEspeciais(Empresa.CNPJ, true), modelo,
                                fAidfs.FieldByName(QStringLiteral("serie")).AsInteger(), edtNumInicial->value(), ultimo};
  // The range is recorded before it goes; a failure of the request ends
  // here, said to the clerk, whatever it was.
  TInutilizacoesNFe inutilizacoes(fConexao);
  TReturnBoolean r;
  bool semResposta = false;
  try {
    inutilizacoes.RegistrarEnvio(faixa, justificativa);
    r = e->InutilizarSequencia(faixa.CNPJ, justificativa, modelo, faixa.Serie, faixa.Inicial, faixa.Final);
    semResposta = r.HasError && e->InutilizacaoSemResposta();
  } catch (const std::exception& ex) {
    r = TReturnBoolean();
    r.Mensage = MensagemDe(ex);
    semResposta = inutilizacoes.Situacao(faixa) == QLatin1Char('P');
  }
  try {
    if (!r.HasError) {
      inutilizacoes.Resolver(faixa, QChar(u'A'), e->ProtocoloInutilizacao(), e->XMLInutilizacao());
    } else if (!semResposta) {
      inutilizacoes.Resolver(faixa, QChar(u'N'));
    }
    // Voided, or sent without an answer: the numbers are never given to a
    // note, so the series goes past them.
    if ((!r.HasError || semResposta) && ultimo > fAidfs.FieldByName(QStringLiteral("ultimoNumero")).AsInteger()) {
      fAidfs.Edit();
      fAidfs.FieldByName(QStringLiteral("ultimoNumero")).SetAsInteger(ultimo);
      fAidfs.Post();
      fConexao.commit();
      edtUltimoNumero->setText(QString::number(ultimo));
    }
  } catch (const std::exception& ex) {
    fConexao.rollback();
    if (fAidfs.State() != TDataSetState::dsBrowse) fAidfs.Cancel();
    ErroEvento(this, MensagemDe(ex));
    LabelStatus->setText(MensagemDe(ex));
    return;
  }
  if (r.HasError) {
    ErroEvento(this, r.Mensage);
    LabelStatus->setText(r.Mensage);
    return;
  }
  LabelStatus->setText(QStringLiteral("Inutilizado com Sucesso"));
}
