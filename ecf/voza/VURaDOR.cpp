#include "ecf/voza/VURaDOR.h"

#include "ecf/voza/VURaDORVirtual.h"
#include "ecf/voza/VURaDORInterno.h"

#include "core/Dialogos.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <map>

namespace {

using vuradorint::BoolRot;
using vuradorint::Dinheiro;
QString BoolRotulo(bool v) { return BoolRot(v); }
QString NumRotulo(double v) { return vuradorint::NumRot(v); }

// The descriptions of a table just loaded, from the printer's code page.
template <typename T>
void DecodificarDescricoes(TVURaDORClass& ECF, QList<T>& Lista) {
  for (T& e : Lista) e.Descricao = ECF.DecodificarPaginaDeCodigoECF(TextoParaAnsi(e.Descricao));
}

}  // namespace

TVURaDORComponente::TVURaDORComponente() : fsECF(std::make_unique<TVURaDORClass>(this)) {
  fsDevice.SubComponente = true;
  fsDevice.SetPorta(QStringLiteral("COM1"));
  IniciarTagsEMemo();
}

TVURaDORComponente::~TVURaDORComponente() {
  try {
    Desativar();
  } catch (...) {
  }
  if (fsRFD) fsRFD->ComponenteLiberado();
  if (fsECFVirtual) fsECFVirtual->SetECF(nullptr);
}

namespace {
std::map<TVURaDORModelo, TFabricaDriverVURaDOR>& DriversVURaDOR() {
  static std::map<TVURaDORModelo, TFabricaDriverVURaDOR> drivers;
  return drivers;
}
}  // namespace

void DefinirDriverVURaDOR(TVURaDORModelo AModelo, TFabricaDriverVURaDOR AFabrica) {
  if (AFabrica)
    DriversVURaDOR()[AModelo] = std::move(AFabrica);
  else
    DriversVURaDOR().erase(AModelo);
}
bool DriverVURaDORDefinido(TVURaDORModelo AModelo) { return DriversVURaDOR().count(AModelo) > 0; }

std::unique_ptr<TVURaDORClass> TVURaDORComponente::CriarDriver(TVURaDORModelo AModelo) {
  const auto d = DriversVURaDOR().find(AModelo);
  if (d != DriversVURaDOR().end()) return d->second(this);
  return std::make_unique<TVURaDORClass>(this);
}

void TVURaDORComponente::Rotulo(const QString& ATexto) { SetComandoLOG(TextoParaAnsi(ATexto)); }
void TVURaDORComponente::RotuloSeVazio(const QString& ATexto) {
  if (fsECF->ComandoLOG.isEmpty()) Rotulo(ATexto);
}

void TVURaDORComponente::Guardado(const TVURaDOREventoOnError& OnError, const std::function<void()>& Passo) {
  try {
    Passo();
  } catch (...) {
    bool tratado = false;
    if (OnError) OnError(tratado);
    if (!tratado) throw;
  }
}

void TVURaDORComponente::SetComandoLOG(const QByteArray& AValue) {
  fsECF->ComandoLOG = AValue;
  fsECF->ComandoEnviado.clear();
  fsECF->RespostaComando.clear();
}

// ---- Settings ----

void TVURaDORComponente::SetModelo(TVURaDORModelo AValue) {
  if (AValue == fsModelo) return;
  if (fsAtivo) throw EVURaDORErro(QStringLiteral("Não é possível mudar o Modelo com o ECF Ativo"));
  // The software printer has no protocol in this version: without a
  // component linked the choice says so, as activating it would.
  if (AValue == ecfECFVirtual && !fsECFVirtual) ErroProtocoloIndisponivel(QStringLiteral("ECF Virtual"));
  TVURaDORClass& v = *fsECF;
  // The settings that follow the printer from one driver to the next.
  const bool retentar = v.Retentar, controle = v.ControlePorta, bloqueia = v.BloqueiaMouseTeclado,
             exibe = v.ExibeMensagem, porQtd = v.ArredondaPorQtd, itemMFD = v.ArredondaItemMFD,
             grande = v.DescricaoGrande, tags = v.IgnorarTagsFormatacao;
  const int timeOut = TimeOut(), intervalo = v.IntervaloAposComando, pausa = v.PausaRelatorio,
            linhas = v.LinhasEntreCupons, buffer = v.MaxLinhasBuffer, preco = v.DecimaisPreco(),
            qtd = v.DecimaisQtd(), inicio = v.TempoInicioMsg, papel = v.MsgPoucoPapel;
  const QString aguarde = v.MsgAguarde, trabalhando = v.MsgTrabalhando, operador = v.Operador,
                relatorio = v.MsgRelatorio, log = v.ArqLOG;
  auto onAguarde = v.OnMsgAguarde;
  auto onPapel = v.OnMsgPoucoPapel;
  auto onRetentar = v.OnMsgRetentar;
  auto onAguardando = v.OnAguardandoRespostaChange;
  auto onLog = v.OnGravarLog;
  const TVURaDORInfoRodapeCupom rodape = v.InfoRodapeCupom();

  fsECF.reset();
  if (AValue == ecfECFVirtual) {
    fsECF = std::unique_ptr<TVURaDORClass, TDonoDriverVURaDOR>(&fsECFVirtual->ECFVirtualClass(), TDonoDriverVURaDOR(false));
    fsECFVirtual->ECFVirtualClass().SetDevice(&fsDevice);
  } else {
    fsECF = CriarDriver(AValue);
  }
  TVURaDORClass& n = *fsECF;
  n.Retentar = retentar;
  n.ControlePorta = controle;
  SetTimeOut(timeOut);
  n.IntervaloAposComando = intervalo;
  n.TempoInicioMsg = inicio;
  n.Operador = operador;
  n.MsgAguarde = aguarde;
  n.MsgTrabalhando = trabalhando;
  n.MsgRelatorio = relatorio;
  n.PausaRelatorio = pausa;
  n.LinhasEntreCupons = linhas;
  n.MaxLinhasBuffer = buffer;
  n.ArredondaPorQtd = porQtd;
  n.ArredondaItemMFD = itemMFD;
  n.SetDecimaisPreco(preco);
  n.ArqLOG = log;
  n.SetDecimaisQtd(qtd);
  n.ExibeMensagem = exibe;
  n.BloqueiaMouseTeclado = bloqueia;
  n.MsgPoucoPapel = papel;
  n.OnMsgAguarde = onAguarde;
  n.OnMsgPoucoPapel = onPapel;
  n.OnMsgRetentar = onRetentar;
  n.OnAguardandoRespostaChange = onAguardando;
  n.OnGravarLog = onLog;
  n.DescricaoGrande = grande;
  n.IgnorarTagsFormatacao = tags;
  n.InfoRodapeCupom().CupomMania = rodape.CupomMania;
  n.InfoRodapeCupom().MinasLegal = rodape.MinasLegal;
  n.InfoRodapeCupom().ParaibaLegal = rodape.ParaibaLegal;
  n.InfoRodapeCupom().SetMD5(rodape.MD5());
  n.InfoRodapeCupom().NotaLegalDF.Imprimir = rodape.NotaLegalDF.Imprimir;
  n.InfoRodapeCupom().NotaLegalDF.ProgramaDeCredito = rodape.NotaLegalDF.ProgramaDeCredito;
  n.InfoRodapeCupom().Restaurante.Imprimir = rodape.Restaurante.Imprimir;
  fsModelo = AValue;
}

void TDonoDriverVURaDOR::operator()(TVURaDORClass* ADriver) const {
  if (Dono) delete ADriver;
}

void TVURaDORComponente::SetECFVirtual(TVURaDORVirtual* AValue) {
  if (AValue == fsECFVirtual) return;
  if (fsModelo == ecfECFVirtual) {
    if (fsAtivo) throw EVURaDORErro(QStringLiteral("Não é possível mudar o ECFVirtual com o ECF Ativo"));
    SetModelo(ecfNenhum);
  }
  TVURaDORVirtual* anterior = std::exchange(fsECFVirtual, AValue);
  if (anterior) anterior->SetECF(nullptr);
  if (AValue) AValue->SetECF(this);
}

void TVURaDORComponente::SetTempoInicioMsg(int AValue) { fsECF->TempoInicioMsg = qMin(AValue, TimeOut()); }

void TVURaDORComponente::SetOperador(const QString& AValue) {
  if (AValue == fsECF->Operador) return;
  fsECF->Operador = AValue;
  fsIdentificarOperador = true;
}

void TVURaDORComponente::SetDecimaisPreco(int AValue) {
  if (AValue < 0 || AValue > 3) throw EVURaDORErro(QStringLiteral("Valor de DecimaisPreco deve estar entre 0-3"));
  fsECF->SetDecimaisPreco(AValue);
}

void TVURaDORComponente::SetDecimaisQtd(int AValue) {
  if (AValue < 0 || AValue > 4) throw EVURaDORErro(QStringLiteral("Valor de DecimaisQtd deve estar entre 0-4"));
  fsECF->SetDecimaisQtd(AValue);
}

// ---- Activation ----

void TVURaDORComponente::Ativar() {
  if (fsAtivo) return;
  if (fsModelo == ecfNenhum) throw EVURaDORErro(QStringLiteral("Modelo não definido"));
  const QString porta = Porta().trimmed();
  if (porta.isEmpty() || porta.compare(QLatin1String("procurar"), Qt::CaseInsensitive) == 0) AcharPorta(3);
  fsECF->Ativar();
  fsAtivo = true;
  fsNumSerieCache.clear();
  const TVURaDOREstado e = Estado();
  if (e == estVenda || e == estPagamento) {
    // A coupon left open: the memo goes on from the printer's counters.
    fsMemoItens = NumUltItem();
    fsSubTotalPagto = Subtotal();
    fsTotalPago = TotalPago();
  }
  if (BobinaEmUso()) MemoLeParams();
  if (fsRFD && fsModelo != ecfNaoFiscal && fsModelo != ecfECFVirtual && (!fsECF->MFD() || !fsRFD->IgnoraEcfMfd())) {
    try {
      fsRFD->Ativar();
    } catch (...) {
      Desativar();
      throw;
    }
  }
  if (fsIdentificarOperador) {
    try {
      IdentificaOperador(fsECF->Operador);
    } catch (const std::exception&) {
    }
  }
}

void TVURaDORComponente::Desativar() {
  if (!fsAtivo) return;
  Rotulo(FormatarData(QDate::currentDate()) + QStringLiteral(" Desativar"));
  fsECF->Desativar();
  fsAtivo = false;
  if (RFDEmUso()) fsRFD->Desativar();
}

// ---- Port search ----

namespace {
bool PortaAProcurar(const QString& Porta) {
  return Porta.trimmed().isEmpty() || Porta.trimmed().compare(QLatin1String("procurar"), Qt::CaseInsensitive) == 0;
}
}  // namespace

bool TVURaDORComponente::AcharPorta(int ATimeOut) {
  if (fsProcurandoPorta) return false;
  fsECF->GravaLog(QStringLiteral("AcharPorta( %1 )").arg(ATimeOut));
  if (fsModelo == ecfNenhum) throw EVURaDORErro(QStringLiteral("Modelo não definido"));
  if (fsModelo == ecfNaoFiscal)
    throw EVURaDORErro(QStringLiteral("Modelo: %1 não consegue efetuar busca automática de Porta\r\n"
                                      "Favor definir a Porta Ex: (COM1, LPT1, /dev/lp0, etc)")
                           .arg(ModeloStr()));
  const QString porta = Porta();
  const int timeOut = TimeOut();
  const bool retentar = fsECF->Retentar;
  fsProcurandoPorta = true;
  bool achou = false;
  struct Restaura {
    TVURaDORComponente* c;
    const QString& porta;
    int timeOut;
    bool retentar;
    bool& achou;
    ~Restaura() {
      c->fsECF->FormMsgControla = true;
      c->fsProcurandoPorta = false;
      c->SetTimeOut(timeOut);
      c->fsECF->Retentar = retentar;
      if (!achou) {
        c->fsECF->Desativar();
        c->SetPorta(porta);
      }
    }
  } restaura{this, porta, timeOut, retentar, achou};
  fsECF->Retentar = false;
  if (ATimeOut != 0) SetTimeOut(ATimeOut);
  fsECF->FormMsgControla = false;
  fsECF->FormMsgDoProcedure([this] { ProcurarPortaECF(); }, QLatin1Char('C'));
  if (Porta() == QLatin1String("abortado")) {
    SetPorta(QString());
    fsProcurandoECF = false;
  }
  achou = !Porta().isEmpty();
  return achou;
}

void TVURaDORComponente::ProcurarPortaECF() {
  bool achou = false;
  if (!PortaAProcurar(Porta())) {
    achou = TestaPortaECF();
  } else {
    QStringList portas;
    fsDevice.AcharPortasSeriais(portas, 64);
    for (const QString& p : portas) {
      if (achou || fsECF->FormMsgEstado() != fmsProcessando) break;
      SetPorta(p);
      achou = TestaPortaECF();
    }
  }
  if (!achou) SetPorta(fsECF->FormMsgEstado() == fmsAbortado ? QStringLiteral("abortado") : QString());
}

bool TVURaDORComponente::TestaPortaECF() {
  try {
    fsECF->Desativar();
    try {
      fsDevice.Limpar();
    } catch (const std::exception&) {
    }
    QString m = QStringLiteral("Procurando por ECF: %1 na porta: %2 ").arg(ModeloStr(), Porta());
    if (fsECF->ExibeMensagem || fsECF->BloqueiaMouseTeclado) m += QStringLiteral(" Pressione <C> para cancelar");
    fsECF->FormMsgPinta(m);
    if (fsECF->FormMsgEstado() != fmsProcessando) return false;
    fsECF->Ativar();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TVURaDOREstado TVURaDORComponente::Estado() {
  Rotulo(QStringLiteral("Estado"));
  const bool ignorar = fsECF->IgnorarErroSemPapel;
  fsECF->IgnorarErroSemPapel = true;
  TVURaDOREstado e = estDesconhecido;
  try {
    e = fsECF->Estado();
  } catch (...) {
    fsECF->IgnorarErroSemPapel = ignorar;
    fsECF->GravaLog(QStringLiteral("  ") + NomeEstadoVURaDOR(estDesconhecido));
    throw;
  }
  fsECF->IgnorarErroSemPapel = ignorar;
  if (e != fpUltimoEstadoObtido) {
    const TVURaDOREstado anterior = fpUltimoEstadoObtido;
    try {
      if (OnChangeEstado) OnChangeEstado(anterior, e);
    } catch (...) {
      fpUltimoEstadoObtido = e;
      fsECF->GravaLog(QStringLiteral("  ") + NomeEstadoVURaDOR(e));
      throw;
    }
    fpUltimoEstadoObtido = e;
  }
  fsECF->GravaLog(QStringLiteral("  ") + NomeEstadoVURaDOR(e));
  return e;
}

QByteArray TVURaDORComponente::EnviaComando(const QByteArray& cmd) {
  Rotulo(QStringLiteral("EnviaComando( ") + AnsiParaTexto(cmd) + QStringLiteral(" )"));
  return fsECF->EnviaComando(cmd);
}

QByteArray TVURaDORComponente::EnviaComando(const QByteArray& cmd, int lTimeOut) {
  Rotulo(QStringLiteral("EnviaComando( ") + AnsiParaTexto(cmd) + QStringLiteral(", ") + QString::number(lTimeOut) +
         QStringLiteral(" )"));
  return fsECF->EnviaComando(cmd, lTimeOut);
}

void TVURaDORComponente::CorrigeEstadoErro(bool ReducaoZ) {
  Rotulo(QStringLiteral("CorrigeEstadoErro"));
  fsECF->CorrigeEstadoErro(ReducaoZ);
}

bool TVURaDORComponente::TestaPodeAbrirCupom() {
  Rotulo(QStringLiteral("TestaPodeAbrirCupom"));
  return fsECF->TestaPodeAbrirCupom();
}

// ---- Table searches and programming ----

const TVURaDORAliquota* TVURaDORComponente::AchaICMSAliquota(double Aliquota, QChar Tipo) {
  if (fsECF->ComandoLOG.isEmpty())
    Rotulo(QStringLiteral("AchaICMSAliquota( %1 , %2 )").arg(NumRotulo(Aliquota), QString(Tipo)));
  return fsECF->AchaICMSAliquota(Aliquota, Tipo);
}


const TVURaDORAliquota* TVURaDORComponente::AchaICMSAliquota(QString& AliquotaICMS) {
  if (fsECF->ComandoLOG.isEmpty()) Rotulo(QStringLiteral("AchaICMSAliquota( %1 )").arg(AliquotaICMS));
  return fsECF->AchaICMSAliquota(AliquotaICMS);
}


const TVURaDORFormaPagamento* TVURaDORComponente::AchaFPGDescricao(const QString& Descricao, bool BuscaExata,
                                                                    bool IgnorarCase, bool IgnorarAcentos) {
  RotuloSeVazio(QStringLiteral("AchaFPGDescricao( %1, %2, %3, %4 )")
                    .arg(Descricao, BoolRotulo(BuscaExata), BoolRotulo(IgnorarCase), BoolRotulo(IgnorarAcentos)));
  return fsECF->AchaFPGDescricao(Descricao, BuscaExata, IgnorarCase, IgnorarAcentos);
}


const TVURaDORFormaPagamento* TVURaDORComponente::AchaFPGIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaFPGIndice( %1 )").arg(Indice));
  return fsECF->AchaFPGIndice(Indice.trimmed());
}


void TVURaDORComponente::CarregaRelatoriosGerenciais() {
  Rotulo(QStringLiteral("CarregaRelatoriosGerenciais"));
  fsECF->CarregaRelatoriosGerenciais();
  DecodificarDescricoes(*fsECF, fsECF->RelatoriosGerenciais());
}


const TVURaDORRelatorioGerencial* TVURaDORComponente::AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                                       bool IgnorarCase) {
  RotuloSeVazio(QStringLiteral("AchaRGDescricao( %1, %2, %3 )").arg(Descricao, BoolRotulo(BuscaExata), BoolRotulo(IgnorarCase)));
  return fsECF->AchaRGDescricao(Descricao, BuscaExata, IgnorarCase);
}


void TVURaDORComponente::ProgramaRelatoriosGerenciais(const QString& Descricao, const QString& Posicao) {
  Rotulo(QStringLiteral("ProgramaRelatoriosGerenciais( %1 , %2 )").arg(Descricao, Posicao));
  QString d = AnsiParaTexto(fsECF->CodificarPaginaDeCodigoECF(Descricao));
  fsECF->ProgramaRelatorioGerencial(d, Posicao);
}


void TVURaDORComponente::CarregaComprovantesNaoFiscais() {
  Rotulo(QStringLiteral("CarregaComprovantesNaoFiscais"));
  fsECF->CarregaComprovantesNaoFiscais();
  DecodificarDescricoes(*fsECF, fsECF->ComprovantesNaoFiscais());
}


const QList<TVURaDORComprovanteNaoFiscal>& TVURaDORComponente::ComprovantesNaoFiscais() {
  Rotulo(QStringLiteral("ComprovantesNaoFiscais"));
  return fsECF->ComprovantesNaoFiscais();
}


void TVURaDORComponente::ProgramaComprovanteNaoFiscal(const QString& Descricao, const QString& Tipo,
                                                      const QString& Posicao) {
  Rotulo(QStringLiteral("ProgramaComprovanteNaoFiscal( %1 , %2 , %3 )").arg(Descricao, Tipo, Posicao));
  QString d = AnsiParaTexto(fsECF->CodificarPaginaDeCodigoECF(Descricao));
  fsECF->ProgramaComprovanteNaoFiscal(d, Tipo, Posicao);
}


// ---- Tables ----

void TVURaDORComponente::CarregaAliquotas() {
  Rotulo(QStringLiteral("CarregaAliquotas"));
  fsECF->CarregaAliquotas();
}

void TVURaDORComponente::LerTotaisAliquota() {
  Rotulo(QStringLiteral("LerTotaisAliquota"));
  fsECF->LerTotaisAliquota();
}

const QList<TVURaDORAliquota>& TVURaDORComponente::Aliquotas() {
  Rotulo(QStringLiteral("Aliquotas"));
  return fsECF->Aliquotas();
}

void TVURaDORComponente::CarregaFormasPagamento() {
  Rotulo(QStringLiteral("CarregaFormasPagamento"));
  fsECF->CarregaFormasPagamento();
  DecodificarDescricoes(*fsECF, fsECF->FormasPagamento());
}

void TVURaDORComponente::LerTotaisFormaPagamento() {
  Rotulo(QStringLiteral("LerTotaisFormaPagamento"));
  fsECF->LerTotaisFormaPagamento();
}

const QList<TVURaDORFormaPagamento>& TVURaDORComponente::FormasPagamento() {
  Rotulo(QStringLiteral("FormasPagamento"));
  return fsECF->FormasPagamento();
}

void TVURaDORComponente::CarregaUnidadesMedida() {
  Rotulo(QStringLiteral("CarregaUnidadesMedida"));
  fsECF->CarregaUnidadesMedida();
  DecodificarDescricoes(*fsECF, fsECF->UnidadesMedida());
}

const QList<TVURaDORTotalizadorNaoTributado>& TVURaDORComponente::TotalizadoresNaoTributados() {
  Rotulo(QStringLiteral("TotalizadoresNaoTributados"));
  return fsECF->TotalizadoresNaoTributados();
}

const TVURaDORAliquota* TVURaDORComponente::AchaICMSIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaICMSIndice( %1 )").arg(Indice));
  return fsECF->AchaICMSIndice(Indice.trimmed());
}

void TVURaDORComponente::ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) {
  Rotulo(QStringLiteral("ProgramaAliquota( %1 , %2 , %3 )").arg(NumRotulo(Aliquota), QString(Tipo), Posicao));
  fsECF->ProgramaAliquota(Aliquota, Tipo, Posicao);
}

void TVURaDORComponente::CarregaTotalizadoresNaoTributados() {
  Rotulo(QStringLiteral("CarregaTotalizadoresNaoTributados"));
  fsECF->CarregaTotalizadoresNaoTributados();
}

void TVURaDORComponente::LerTotaisTotalizadoresNaoTributados() {
  Rotulo(QStringLiteral("LerTotaisTotalizadoresNaoTributados"));
  fsECF->LerTotaisTotalizadoresNaoTributados();
}

const TVURaDORTotalizadorNaoTributado* TVURaDORComponente::AchaTotalizadorNaoTributadoIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaTotalizadorNaoTributadoIndice( %1 )").arg(Indice));
  return fsECF->AchaTotalizadorNaoTributadoIndice(Indice.trimmed());
}

void TVURaDORComponente::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) {
  Rotulo(QStringLiteral("ProgramaFormaPagamento( %1 , %2 , %3 )").arg(Descricao, BoolRotulo(PermiteVinculado), Posicao));
  Descricao = AnsiParaTexto(fsECF->CodificarPaginaDeCodigoECF(Descricao));
  fsECF->ProgramaFormaPagamento(Descricao, PermiteVinculado, Posicao);
}

const QList<TVURaDORRelatorioGerencial>& TVURaDORComponente::RelatoriosGerenciais() {
  Rotulo(QStringLiteral("RelatoriosGerenciais"));
  return fsECF->RelatoriosGerenciais();
}

void TVURaDORComponente::LerTotaisRelatoriosGerenciais() {
  Rotulo(QStringLiteral("LerTotaisRelatoriosGerenciais"));
  fsECF->LerTotaisRelatoriosGerenciais();
}

const TVURaDORRelatorioGerencial* TVURaDORComponente::AchaRGIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaRGIndice( %1 )").arg(Indice));
  return fsECF->AchaRGIndice(Indice.trimmed());
}

void TVURaDORComponente::LerTotaisComprovanteNaoFiscal() {
  Rotulo(QStringLiteral("LerTotaisComprovanteNaoFiscal"));
  fsECF->LerTotaisComprovanteNaoFiscal();
}

const TVURaDORComprovanteNaoFiscal* TVURaDORComponente::AchaCNFDescricao(const QString& Descricao, bool BuscaExata,
                                                                          bool IgnorarCase) {
  RotuloSeVazio(QStringLiteral("AchaCNFDescricao( %1, %2, %3 )").arg(Descricao, BoolRotulo(BuscaExata), BoolRotulo(IgnorarCase)));
  return fsECF->AchaCNFDescricao(Descricao, BuscaExata, IgnorarCase);
}

const TVURaDORComprovanteNaoFiscal* TVURaDORComponente::AchaCNFIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaCNFIndice( %1 )").arg(Indice));
  return fsECF->AchaCNFIndice(Indice.trimmed());
}

const TVURaDORComprovanteNaoFiscal* TVURaDORComponente::AchaCNFFormaPagamento(const QString& CodFPG) {
  Rotulo(QStringLiteral("AchaCNFFormaPagamento( %1 )").arg(CodFPG));
  return fsECF->AchaCNFFormaPagamento(CodFPG.trimmed());
}

const QList<TVURaDORUnidadeMedida>& TVURaDORComponente::UnidadesMedida() {
  Rotulo(QStringLiteral("UnidadesMedida"));
  return fsECF->UnidadesMedida();
}

const TVURaDORUnidadeMedida* TVURaDORComponente::AchaUMDDescricao(const QString& Descricao) {
  RotuloSeVazio(QStringLiteral("AchaUMDDescricao( %1 )").arg(Descricao));
  return fsECF->AchaUMDDescricao(Descricao);
}

const TVURaDORUnidadeMedida* TVURaDORComponente::AchaUMDIndice(const QString& Indice) {
  RotuloSeVazio(QStringLiteral("AchaUMDIndice( %1 )").arg(Indice));
  return fsECF->AchaUMDIndice(Indice.trimmed());
}

void TVURaDORComponente::ProgramaUnidadeMedida(QString& Descricao) {
  Rotulo(QStringLiteral("ProgramaUnidadeMedida( %1 )").arg(Descricao));
  Descricao = AnsiParaTexto(fsECF->CodificarPaginaDeCodigoECF(Descricao));
  fsECF->ProgramaUnidadeMedida(Descricao);
}

// ---- Readers ----

QString TVURaDORComponente::NumCupom() {
  RotuloSeVazio(QStringLiteral("NumCupom"));
  return fsECF->NumCupom();
}
QString TVURaDORComponente::NumCCF() {
  Rotulo(QStringLiteral("NumCCF"));
  return fsECF->NumCCF();
}
QString TVURaDORComponente::NumCDC() {
  Rotulo(QStringLiteral("NumCDC"));
  return fsECF->NumCDC();
}
QString TVURaDORComponente::NumCRO() {
  Rotulo(QStringLiteral("NumCRO"));
  return fsECF->NumCRO();
}
QString TVURaDORComponente::NumCRZ() {
  Rotulo(QStringLiteral("NumCRZ"));
  return fsECF->NumCRZ();
}
QString TVURaDORComponente::NumGNF() {
  Rotulo(QStringLiteral("NumGNF"));
  return fsECF->NumGNF();
}
QString TVURaDORComponente::NumGRG() {
  Rotulo(QStringLiteral("NumGRG"));
  return fsECF->NumGRG();
}
QString TVURaDORComponente::NumECF() {
  RotuloSeVazio(QStringLiteral("NumECF"));
  return fsECF->NumECF();
}
QString TVURaDORComponente::NumSerie() {
  RotuloSeVazio(QStringLiteral("NumSerie"));
  return fsECF->NumSerie();
}
QString TVURaDORComponente::NumVersao() {
  Rotulo(QStringLiteral("NumVersao"));
  return fsECF->NumVersao();
}
QString TVURaDORComponente::UsuarioAtual() {
  RotuloSeVazio(QStringLiteral("UsuarioAtual"));
  return fsECF->UsuarioAtual();
}
QString TVURaDORComponente::MFAdicional() {
  RotuloSeVazio(QStringLiteral("MF Adicional"));
  const QString serie = fsECF->NumSerie();
  const QChar c = serie.isEmpty() ? QLatin1Char(' ') : serie.back();
  const bool letra = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
  return letra ? QString(c) : QString();
}
QString TVURaDORComponente::ModeloStr() { return TextoNativo(fsECF->ModeloStr()); }
QString TVURaDORComponente::SubModeloECF() {
  Rotulo(QStringLiteral("SubModeloECF"));
  return fsECF->SubModeloECF();
}
QDateTime TVURaDORComponente::DataHora() {
  RotuloSeVazio(QStringLiteral("DataHora"));
  return fsECF->DataHora();
}
QDateTime TVURaDORComponente::DataHoraSB() {
  Rotulo(QStringLiteral("DataHoraSB"));
  return fsECF->DataHoraSB();
}
QDateTime TVURaDORComponente::DataMovimento() {
  RotuloSeVazio(QStringLiteral("DataMovimento"));
  return fsECF->DataMovimento();
}
double TVURaDORComponente::GrandeTotal() {
  RotuloSeVazio(QStringLiteral("GrandeTotal"));
  const bool ignorar = fsECF->IgnorarErroSemPapel;
  fsECF->IgnorarErroSemPapel = true;
  struct Restaura {
    TVURaDORClass& d;
    bool v;
    ~Restaura() { d.IgnorarErroSemPapel = v; }
  } restaura{*fsECF, ignorar};
  return Dinheiro(fsECF->GrandeTotal());
}
double TVURaDORComponente::Subtotal() {
  Rotulo(QStringLiteral("Subtotal"));
  return Dinheiro(fsECF->Subtotal());
}
QString TVURaDORComponente::DadosUltimaReducaoZ() {
  RotuloSeVazio(QStringLiteral("DadosUltimaReducaoZ"));
  return fsECF->DadosUltimaReducaoZ();
}

double TVURaDORComponente::Total(const QString& ARotulo, double (TVURaDORClass::*Leitor)()) {
  Rotulo(ARotulo);
  return Dinheiro(((*fsECF).*Leitor)());
}
QString TVURaDORComponente::Texto(const QString& ARotulo, QString (TVURaDORClass::*Leitor)()) {
  Rotulo(ARotulo);
  return ((*fsECF).*Leitor)();
}

QString TVURaDORComponente::NumLoja() {
  RotuloSeVazio(QStringLiteral("NumLoja"));
  return fsECF->NumLoja();
}
QString TVURaDORComponente::NumSerieMFD() { return Texto(QStringLiteral("NumSerieMFD"), &TVURaDORClass::NumSerieMFD); }
QString TVURaDORComponente::NumGNFC() { return Texto(QStringLiteral("NumGNFC"), &TVURaDORClass::NumGNFC); }
QString TVURaDORComponente::NumCFC() { return Texto(QStringLiteral("NumCFC"), &TVURaDORClass::NumCFC); }
QString TVURaDORComponente::NumCFD() { return Texto(QStringLiteral("NumCFD"), &TVURaDORClass::NumCFD); }
QString TVURaDORComponente::NumNCN() { return Texto(QStringLiteral("NumNCN"), &TVURaDORClass::NumNCN); }
QString TVURaDORComponente::NumCCDC() { return Texto(QStringLiteral("NumCCDC"), &TVURaDORClass::NumCCDC); }
QString TVURaDORComponente::NumReducoesZRestantes() {
  return Texto(QStringLiteral("NumReducoesZRestantes"), &TVURaDORClass::NumReducoesZRestantes);
}
QString TVURaDORComponente::NumCOOInicial() {
  return Texto(QStringLiteral("NumCOOInicial"), &TVURaDORClass::NumCOOInicial);
}
QString TVURaDORComponente::PAF() { return Texto(QStringLiteral("PAF"), &TVURaDORClass::PAF); }
QString TVURaDORComponente::IM() { return Texto(QStringLiteral("IM"), &TVURaDORClass::IM).trimmed(); }
int TVURaDORComponente::NumUltItem() {
  Rotulo(QStringLiteral("NumUltimoItem"));
  return fsECF->NumUltItem();
}
QString TVURaDORComponente::CNPJ() {
  RotuloSeVazio(QStringLiteral("CNPJ"));
  return fsECF->CNPJ().trimmed();
}
QString TVURaDORComponente::IE() {
  RotuloSeVazio(QStringLiteral("IE"));
  return fsECF->IE().trimmed();
}
QString TVURaDORComponente::Cliche() {
  Rotulo(QStringLiteral("Cliche"));
  QByteArray c = fsECF->Cliche();
  c.replace('\0', QByteArray());
  return fsECF->DecodificarPaginaDeCodigoECF(c);
}
QDateTime TVURaDORComponente::DataHoraUltimaReducaoZ() {
  RotuloSeVazio(QStringLiteral("DataHoraUltimaReducaoZ"));
  return fsECF->DataHoraUltimaReducaoZ();
}
TVURaDORTipoDocumento TVURaDORComponente::TipoUltimoDocumento() {
  RotuloSeVazio(QStringLiteral("TipoUltimoDocumento"));
  return fsECF->TipoUltimoDocumento();
}
bool TVURaDORComponente::PoucoPapel() {
  RotuloSeVazio(QStringLiteral("PoucoPapel"));
  return fsECF->PoucoPapel();
}
bool TVURaDORComponente::Arredonda() {
  RotuloSeVazio(QStringLiteral("Arredonda"));
  return fsECF->Arredonda() || (fsECF->MFD() && fsECF->ArredondaItemMFD);
}
bool TVURaDORComponente::HorarioVerao() {
  RotuloSeVazio(QStringLiteral("HorarioVerao"));
  return fsECF->HorarioVerao();
}
bool TVURaDORComponente::GavetaAberta() {
  Rotulo(QStringLiteral("GavetaAberta"));
  const bool aberta = fsECF->GavetaAberta();
  return GavetaSinalInvertido ? !aberta : aberta;
}
bool TVURaDORComponente::ChequePronto() {
  Rotulo(QStringLiteral("ChequePronto"));
  return fsECF->ChequePronto();
}
bool TVURaDORComponente::ParamDescontoISSQN() {
  Rotulo(QStringLiteral("ParamDescontoISSQNClass"));
  return fsECF->ParamDescontoISSQN();
}
double TVURaDORComponente::TotalPago() { return Total(QStringLiteral("TotalPago"), &TVURaDORClass::TotalPago); }
QString TVURaDORComponente::DadosReducaoZ() {
  RotuloSeVazio(QStringLiteral("DadosReducaoZ"));
  return fsECF->DadosReducaoZ();
}
TVURaDORDadosRZ& TVURaDORComponente::DadosReducaoZClass() {
  RotuloSeVazio(QStringLiteral("DadosReducaoZClass"));
  return fsECF->DadosReducaoZClass();
}
double TVURaDORComponente::VendaBruta() { return Total(QStringLiteral("VendaBruta"), &TVURaDORClass::VendaBruta); }
double TVURaDORComponente::TotalAcrescimos() {
  return Total(QStringLiteral("TotalAcrescimos"), &TVURaDORClass::TotalAcrescimos);
}
double TVURaDORComponente::TotalCancelamentos() {
  return Total(QStringLiteral("TotalCancelamentos"), &TVURaDORClass::TotalCancelamentos);
}
double TVURaDORComponente::TotalCancelamentosEmAberto() {
  return Total(QStringLiteral("TotalCancelamentosEmAberto"), &TVURaDORClass::TotalCancelamentosEmAberto);
}
double TVURaDORComponente::TotalDescontos() {
  return Total(QStringLiteral("TotalDescontos"), &TVURaDORClass::TotalDescontos);
}
double TVURaDORComponente::TotalTroco() { return Total(QStringLiteral("TotalTroco"), &TVURaDORClass::TotalTroco); }
double TVURaDORComponente::TotalSubstituicaoTributaria() {
  return Total(QStringLiteral("TotalSubstituicaoTributaria"), &TVURaDORClass::TotalSubstituicaoTributaria);
}
double TVURaDORComponente::TotalIsencao() { return Total(QStringLiteral("TotalIsencao"), &TVURaDORClass::TotalIsencao); }
double TVURaDORComponente::TotalNaoFiscal() {
  return Total(QStringLiteral("TotalNaoFiscal"), &TVURaDORClass::TotalNaoFiscal);
}
double TVURaDORComponente::TotalNaoTributado() {
  return Total(QStringLiteral("TotalNaoTributado"), &TVURaDORClass::TotalNaoTributado);
}
double TVURaDORComponente::TotalAcrescimosISSQN() {
  return Total(QStringLiteral("TotalAcrescimosISSQN"), &TVURaDORClass::TotalAcrescimosISSQN);
}
double TVURaDORComponente::TotalCancelamentosISSQN() {
  return Total(QStringLiteral("TotalCancelamentosISSQN"), &TVURaDORClass::TotalCancelamentosISSQN);
}
double TVURaDORComponente::TotalDescontosISSQN() {
  return Total(QStringLiteral("TotalDescontosISSQN"), &TVURaDORClass::TotalDescontosISSQN);
}
double TVURaDORComponente::TotalAcrescimosOPNF() {
  return Total(QStringLiteral("TotalAcrescimosOPNF"), &TVURaDORClass::TotalAcrescimosOPNF);
}
double TVURaDORComponente::TotalCancelamentosOPNF() {
  return Total(QStringLiteral("TotalCancelamentosOPNF"), &TVURaDORClass::TotalCancelamentosOPNF);
}
double TVURaDORComponente::TotalDescontosOPNF() {
  return Total(QStringLiteral("TotalDescontosOPNF"), &TVURaDORClass::TotalDescontosOPNF);
}
double TVURaDORComponente::TotalSubstituicaoTributariaISSQN() {
  return Total(QStringLiteral("TotalSubstituicaoTributariaISSQN"), &TVURaDORClass::TotalSubstituicaoTributariaISSQN);
}
double TVURaDORComponente::TotalIsencaoISSQN() {
  return Total(QStringLiteral("TotalIsencaoISSQN"), &TVURaDORClass::TotalIsencaoISSQN);
}
double TVURaDORComponente::TotalNaoTributadoISSQN() {
  return Total(QStringLiteral("TotalNaoTributadoISSQN"), &TVURaDORClass::TotalNaoTributadoISSQN);
}

bool TVURaDORComponente::TestarDialog() {
  const bool ativo = fsAtivo;
  // Notes whether it was active and puts the activation back as it was.
  auto restaurar = [this, ativo] {
    const bool estava = fsAtivo;
    try {
      if (ativo) Ativar();
      else Desativar();
    } catch (const std::exception&) {
    }
    return estava;
  };
  try {
    ExibirIdentificacao();
  } catch (...) {
    restaurar();
    throw;
  }
  return restaurar();
}

void TVURaDORComponente::ExibirIdentificacao() {
  if (!fsAtivo) Ativar();
  const QString serie = NumSerie(), numero = NumECF();
  const QDateTime data = DataHora();
  const QString modelo = ModeloStr(), versao = NumVersao();
  const int colunas = fsECF->Colunas();
  ::Mensagem(QStringLiteral("Impressora: ") + modelo + QStringLiteral("\r\nVersão: ") + versao +
                 QStringLiteral("\r\nColunas: ") + QString::number(colunas) +
                 QStringLiteral("\r\n\r\nNumero de Serie: ") + serie + QStringLiteral("\r\nNumero do ECF: ") +
                 numero + QStringLiteral("\r\nData / Hora: ") + FormatarDataHora(data) + QLatin1Char(' '),
             QStringLiteral("Impressora fiscal"), MB::OK | MB::ICONINFORMATION);
}

void InstalarFabricaVURaDOR() {
  DefinirFabricaVURaDOR([] { return std::unique_ptr<TVURaDOR>(std::make_unique<TVURaDORComponente>()); });
}
