#include "ecf/voza/VURaDOR.h"

#include "core/Dialogos.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

QString BoolRotulo(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }
QString NumRotulo(double v) { return FloatParaTexto(v); }
double Dinheiro(double v) { return ArredondarABNT(v, 2); }

// The descriptions of a table just loaded, from the printer's code page.
template <typename T>
void DecodificarDescricoes(TVURaDORClass& ECF, QList<T>& Lista) {
  for (T& e : Lista) e.Descricao = ECF.DecodificarPaginaDeCodigoECF(TextoParaAnsi(e.Descricao));
}

}  // namespace

TVURaDORComponente::TVURaDORComponente() : fsECF(std::make_unique<TVURaDORClass>(this)) {
  fsDevice.SubComponente = true;
}

TVURaDORComponente::~TVURaDORComponente() {
  try {
    Desativar();
  } catch (...) {
  }
}

std::unique_ptr<TVURaDORClass> TVURaDORComponente::CriarDriver(TVURaDORModelo) {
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
  // No software printer component is linked in this program.
  if (AValue == ecfECFVirtual) throw EVURaDORErro(QStringLiteral("VURaDOR.ECFVirtual não foi atribuido"));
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
  fsECF = CriarDriver(AValue);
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
  fsModelo = AValue;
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
  if (fsIdentificarOperador) {
    try {
      fsECF->IdentificaOperador(fsECF->Operador);
      fsIdentificarOperador = false;
    } catch (const std::exception&) {
    }
  }
}

void TVURaDORComponente::Desativar() {
  if (!fsAtivo) return;
  Rotulo(FormatarData(QDate::currentDate()) + QStringLiteral(" Desativar"));
  fsECF->Desativar();
  fsAtivo = false;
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
  if (Porta() == QLatin1String("abortado")) SetPorta(QString());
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

// ---- Coupon ----

void TVURaDORComponente::AbreCupom(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco,
                                   bool ModoPreVenda) {
  Rotulo(QStringLiteral("AbreCupom"));
  if (!CPF_CNPJ.trimmed().isEmpty()) fsECF->Consumidor().AtribuiConsumidor(CPF_CNPJ, Nome, Endereco);
  fsECF->ModoPreVenda = ModoPreVenda;
  if (OnAntesAbreCupom) OnAntesAbreCupom(CPF_CNPJ, Nome, Endereco);
  Guardado(OnErrorAbreCupom, [this] { fsECF->AbreCupom(); });
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(CPF_CNPJ, Nome, Endereco);
}

void TVURaDORComponente::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS,
                                   double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                                   const QString& Unidade, const QString& TipoDescontoAcrescimo,
                                   const QString& DescontoAcrescimo, int CodDepartamento) {
  Rotulo(QStringLiteral("VendeItem( ") +
         QStringList{Codigo, Descricao, AliquotaICMS, NumRotulo(Qtd), NumRotulo(ValorUnitario),
                     NumRotulo(ValorDescontoAcrescimo), Unidade, TipoDescontoAcrescimo, DescontoAcrescimo,
                     QString::number(CodDepartamento)}
             .join(QStringLiteral(" , ")) +
         QStringLiteral(" )"));
  const QString codigo = Codigo.trimmed(), descricao = Descricao.trimmed(), aliquota = AliquotaICMS.trimmed().toUpper(),
                tipo = TipoDescontoAcrescimo.toUpper(), descAcres = DescontoAcrescimo.toUpper();
  const double valorDA = Dinheiro(ValorDescontoAcrescimo);
  if (OnAntesVendeItem) OnAntesVendeItem(codigo, descricao, aliquota, Qtd, ValorUnitario, valorDA, Unidade, tipo, descAcres);
  Guardado(OnErrorVendeItem, [&] {
    fsECF->VendeItem(codigo, descricao, aliquota, Qtd, ValorUnitario, valorDA, Unidade, tipo, descAcres,
                     CodDepartamento);
  });
  if (OnDepoisVendeItem)
    OnDepoisVendeItem(codigo, descricao, aliquota, Qtd, ValorUnitario, valorDA, Unidade, tipo, descAcres);
}

const TVURaDORAliquota* TVURaDORComponente::AchaICMSAliquota(double Aliquota, QChar Tipo) {
  RotuloSeVazio(QStringLiteral("AchaICMSAliquota( %1 , %2 )").arg(NumRotulo(Aliquota), QString(Tipo)));
  return fsECF->AchaICMSAliquota(Aliquota, Tipo);
}

const TVURaDORAliquota* TVURaDORComponente::AchaICMSAliquota(QString& AliquotaICMS) {
  RotuloSeVazio(QStringLiteral("AchaICMSAliquota( %1 )").arg(AliquotaICMS));
  return fsECF->AchaICMSAliquota(AliquotaICMS);
}

void TVURaDORComponente::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) {
  Rotulo(QStringLiteral("SubtotalizaCupom( %1 , %2 )").arg(NumRotulo(DescontoAcrescimo), AnsiParaTexto(MensagemRodape)));
  const double valor = Dinheiro(DescontoAcrescimo);
  if (OnAntesSubtotalizaCupom) OnAntesSubtotalizaCupom(valor, MensagemRodape);
  Guardado(OnErrorSubtotalizaCupom, [&] { fsECF->SubtotalizaCupom(valor, MensagemRodape); });
  if (OnDepoisSubtotalizaCupom) OnDepoisSubtotalizaCupom(valor, MensagemRodape);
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

void TVURaDORComponente::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                         bool ImprimeVinculado, int CodMeioPagamento) {
  Rotulo(QStringLiteral("EfetuaPagamento( %1 , %2 , %3 , %4 )")
             .arg(CodFormaPagto, NumRotulo(Valor), AnsiParaTexto(Observacao), BoolRotulo(ImprimeVinculado)));
  const QString codigo = CodFormaPagto.trimmed();
  const double valor = Dinheiro(Valor);
  if (OnAntesEfetuaPagamento) OnAntesEfetuaPagamento(codigo, valor, Observacao, ImprimeVinculado);
  Guardado(OnErrorEfetuaPagamento,
           [&] { fsECF->EfetuaPagamento(codigo, valor, Observacao, ImprimeVinculado, CodMeioPagamento); });
  if (OnDepoisEfetuaPagamento) OnDepoisEfetuaPagamento(codigo, valor, Observacao, ImprimeVinculado);
}

void TVURaDORComponente::IdentificaConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  Rotulo(QStringLiteral("IdentificaConsumidor( %1 , %2 , %3 )").arg(CPF_CNPJ, Nome, Endereco));
  fsECF->Consumidor().AtribuiConsumidor(CPF_CNPJ, Nome, Endereco);
}

void TVURaDORComponente::FechaCupom(const QByteArray& Observacao, int IndiceBMP) {
  Rotulo(QStringLiteral("FechaCupom( %1 , %2 )").arg(AnsiParaTexto(Observacao)).arg(IndiceBMP));
  if (OnAntesFechaCupom) OnAntesFechaCupom(Observacao, IndiceBMP);
  Guardado(OnErrorFechaCupom, [&] { fsECF->FechaCupom(Observacao, IndiceBMP); });
  if (OnDepoisFechaCupom) OnDepoisFechaCupom(Observacao, IndiceBMP);
  fsECF->Consumidor().Zera();
}

void TVURaDORComponente::CancelaCupom(int NumCOOCancelar) {
  Rotulo(QStringLiteral("CancelaCupom"));
  if (OnAntesCancelaCupom) OnAntesCancelaCupom(this);
  Guardado(OnErrorCancelaCupom, [&] { fsECF->CancelaCupom(NumCOOCancelar); });
  if (OnDepoisCancelaCupom) OnDepoisCancelaCupom(this);
  fsECF->Consumidor().Zera();
}

void TVURaDORComponente::CancelaItemVendido(int NumItem) {
  Rotulo(QStringLiteral("CancelaItemVendido( %1 )").arg(NumItem));
  if (OnAntesCancelaItemVendido) OnAntesCancelaItemVendido(NumItem);
  Guardado(OnErrorCancelaItemVendido, [&] { fsECF->CancelaItemVendido(NumItem); });
  if (OnDepoisCancelaItemVendido) OnDepoisCancelaItemVendido(NumItem);
}

// ---- Non-fiscal receipts ----

void TVURaDORComponente::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  Rotulo(QStringLiteral("AbreNaoFiscal( %1 , %2 , %3 )").arg(CPF_CNPJ, Nome, Endereco));
  const QString doc = CPF_CNPJ.trimmed(), nome = Nome.trimmed(), endereco = Endereco.trimmed();
  if (OnAntesAbreNaoFiscal) OnAntesAbreNaoFiscal(doc, nome, endereco);
  Guardado(OnErrorAbreNaoFiscal, [&] { fsECF->AbreNaoFiscal(doc, nome, endereco); });
  if (OnDepoisAbreNaoFiscal) OnDepoisAbreNaoFiscal(doc, nome, endereco);
}

void TVURaDORComponente::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) {
  Rotulo(QStringLiteral("RegistraItemNaoFiscal( %1 , %2 , %3 )").arg(CodCNF, NumRotulo(Valor), AnsiParaTexto(Obs)));
  fsECF->RegistraItemNaoFiscal(CodCNF.trimmed(), Dinheiro(Valor), Obs);
}

void TVURaDORComponente::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) {
  Rotulo(QStringLiteral("SubtotalizaNaoFiscal( %1 , %2 )")
             .arg(NumRotulo(DescontoAcrescimo), AnsiParaTexto(MensagemRodape)));
  const double valor = Dinheiro(DescontoAcrescimo);
  if (OnAntesSubtotalizaNaoFiscal) OnAntesSubtotalizaNaoFiscal(valor, MensagemRodape);
  Guardado(OnErrorSubtotalizaNaoFiscal, [&] { fsECF->SubtotalizaNaoFiscal(valor, MensagemRodape); });
  if (OnDepoisSubtotalizaNaoFiscal) OnDepoisSubtotalizaNaoFiscal(valor, MensagemRodape);
}

void TVURaDORComponente::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor,
                                                  const QByteArray& Observacao, bool ImprimeVinculado) {
  Rotulo(QStringLiteral("EfetuaPagamentoNaoFiscal( %1 , %2 , %3 , %4 )")
             .arg(CodFormaPagto, NumRotulo(Valor), AnsiParaTexto(Observacao), BoolRotulo(ImprimeVinculado)));
  const QString codigo = CodFormaPagto.trimmed();
  const double valor = Dinheiro(Valor);
  if (OnAntesEfetuaPagamentoNaoFiscal) OnAntesEfetuaPagamentoNaoFiscal(codigo, valor, Observacao, ImprimeVinculado);
  Guardado(OnErrorEfetuaPagamentoNaoFiscal,
           [&] { fsECF->EfetuaPagamentoNaoFiscal(codigo, valor, Observacao, ImprimeVinculado); });
  if (OnDepoisEfetuaPagamentoNaoFiscal) OnDepoisEfetuaPagamentoNaoFiscal(codigo, valor, Observacao, ImprimeVinculado);
}

void TVURaDORComponente::FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) {
  Rotulo(QStringLiteral("FechaNaoFiscal( %1 , %2 )").arg(AnsiParaTexto(Observacao)).arg(IndiceBMP));
  if (OnAntesFechaNaoFiscal) OnAntesFechaNaoFiscal(Observacao, IndiceBMP);
  Guardado(OnErrorFechaNaoFiscal, [&] { fsECF->FechaNaoFiscal(Observacao, IndiceBMP); });
  if (OnDepoisFechaNaoFiscal) OnDepoisFechaNaoFiscal(Observacao, IndiceBMP);
}

void TVURaDORComponente::CancelaNaoFiscal() {
  Rotulo(QStringLiteral("CancelaNaoFiscal"));
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal(this);
  Guardado(OnErrorCancelaNaoFiscal, [this] { fsECF->CancelaNaoFiscal(); });
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal(this);
}

void TVURaDORComponente::CancelaItemNaoFiscal(int AItem) {
  Rotulo(QStringLiteral("CancelaItemNaoFiscal"));
  if (OnAntesCancelaItemNaoFiscal) OnAntesCancelaItemNaoFiscal(AItem);
  Guardado(OnErrorCancelaItemNaoFiscal, [&] { fsECF->CancelaItemNaoFiscal(AItem); });
  if (OnDepoisCancelaItemNaoFiscal) OnDepoisCancelaItemNaoFiscal(AItem);
}

// ---- Linked receipts, reports, drawer ----

void TVURaDORComponente::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) {
  Rotulo(QStringLiteral("AbreCupomVinculado( %1 , %2 , %3 )").arg(COO, CodFormaPagto, NumRotulo(Valor)));
  if (OnAntesAbreCupomVinculado) OnAntesAbreCupomVinculado(this);
  Guardado(OnErrorAbreCupomVinculado,
           [&] { fsECF->AbreCupomVinculado(COO, CodFormaPagto.trimmed(), QString(), Dinheiro(Valor)); });
  if (OnDepoisAbreCupomVinculado) OnDepoisAbreCupomVinculado(this);
}

void TVURaDORComponente::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto,
                                            const QString& CodComprovanteNaoFiscal, double Valor) {
  const QString fpg = CodFormaPagto.trimmed(), cnf = CodComprovanteNaoFiscal.trimmed();
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("AbreCupomVinculado( %1 , %2 , %3 , %4 )").arg(COO, fpg, cnf, NumRotulo(valor)));
  fsECF->AbreCupomVinculado(COO, fpg, cnf, valor);
}

void TVURaDORComponente::AbreRelatorioGerencial(int Indice) {
  Rotulo(QStringLiteral("AbreRelatorioGerencial"));
  fsIndiceGerencial = Indice;
  if (OnAntesAbreRelatorioGerencial) OnAntesAbreRelatorioGerencial(Indice);
  try {
    fsECF->AbreRelatorioGerencial(Indice);
  } catch (...) {
    bool tratado = false;
    if (OnErrorAbreRelatorioGerencial) OnErrorAbreRelatorioGerencial(tratado, Indice);
    if (!tratado) throw;
  }
  if (OnDepoisAbreRelatorioGerencial) OnDepoisAbreRelatorioGerencial(Indice);
}

void TVURaDORComponente::LinhaCupomVinculado(const QByteArray& Linha) {
  Rotulo(QStringLiteral("LinhaCupomVinculado( %1 )").arg(AnsiParaTexto(Linha)));
  fsECF->LinhaCupomVinculado(Linha);
}

void TVURaDORComponente::FechaRelatorio() {
  Rotulo(QStringLiteral("FechaRelatorio"));
  if (OnAntesFechaRelatorio) OnAntesFechaRelatorio(this);
  Guardado(OnErrorFechaRelatorio, [this] { fsECF->FechaRelatorio(); });
  if (OnDepoisFechaRelatorio) OnDepoisFechaRelatorio(this);
}

void TVURaDORComponente::AbreGaveta() {
  Rotulo(QStringLiteral("AbreGaveta"));
  fsECF->AbreGaveta();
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

void TVURaDORComponente::RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) {
  Rotulo(QStringLiteral("RelatorioGerencial( %1 , %2 )").arg(Vias).arg(Indice));
  fsECF->RelatorioGerencial(Relatorio, Vias, Indice);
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

void TVURaDORComponente::Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                 const QString& DescricaoFPG, int IndiceBMP) {
  const QString cnf = DescricaoCNF.trimmed().isEmpty() ? QStringLiteral("SANGRIA") : DescricaoCNF;
  const QString fpg = DescricaoFPG.trimmed().isEmpty() ? QStringLiteral("DINHEIRO") : DescricaoFPG;
  Rotulo(QStringLiteral("Sangria( %1 , %2 , %3 , %4 )").arg(NumRotulo(Valor), AnsiParaTexto(Obs), cnf, fpg));
  const double valor = Dinheiro(Valor);
  if (OnAntesSangria) OnAntesSangria(valor, Obs, cnf, fpg);
  Guardado(OnErrorSangria, [&] { fsECF->Sangria(valor, Obs, cnf, fpg, IndiceBMP); });
  if (OnDepoisSangria) OnDepoisSangria(valor, Obs, cnf, fpg);
}

void TVURaDORComponente::Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                    const QString& DescricaoFPG, int IndiceBMP) {
  const QString cnf = DescricaoCNF.trimmed().isEmpty() ? QStringLiteral("SUPRIMENTO") : DescricaoCNF;
  const QString fpg = DescricaoFPG.trimmed().isEmpty() ? QStringLiteral("DINHEIRO") : DescricaoFPG;
  Rotulo(QStringLiteral("Suprimento( %1 , %2 , %3 , %4 )").arg(NumRotulo(Valor), AnsiParaTexto(Obs), cnf, fpg));
  const double valor = Dinheiro(Valor);
  if (OnAntesSuprimento) OnAntesSuprimento(valor, Obs, cnf, fpg);
  Guardado(OnErrorSuprimento, [&] { fsECF->Suprimento(valor, Obs, cnf, fpg, IndiceBMP); });
  if (OnDepoisSuprimento) OnDepoisSuprimento(valor, Obs, cnf, fpg);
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

// ---- Readings and files ----

void TVURaDORComponente::LeituraX() {
  Rotulo(QStringLiteral("LeituraX"));
  if (OnAntesLeituraX) OnAntesLeituraX(this);
  Guardado(OnErrorLeituraX, [this] { fsECF->LeituraX(); });
  if (OnDepoisLeituraX) OnDepoisLeituraX(this);
}
void TVURaDORComponente::ReducaoZ(const QDateTime& DataHora) {
  Rotulo(QStringLiteral("ReducaoZ( %1 )").arg(DataHora.isValid() ? FormatarDataHora(DataHora) : QStringLiteral("0")));
  if (OnAntesReducaoZ) OnAntesReducaoZ(this);
  Guardado(OnErrorReducaoZ, [&] { fsECF->ReducaoZ(DataHora); });
  if (OnDepoisReducaoZ) OnDepoisReducaoZ(this);
}
void TVURaDORComponente::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                          const TVURaDORTiposDocumento& Documentos) {
  Rotulo(QStringLiteral("LeituraMFDSerial( %1 , %2 )").arg(COOInicial).arg(COOFinal));
  fsECF->LeituraMFDSerial(COOInicial, COOFinal, Linhas, Documentos);
}
void TVURaDORComponente::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          QStringList& Linhas, const TVURaDORTiposDocumento& Documentos) {
  Rotulo(QStringLiteral("LeituraMFDSerial( %1 , %2 )").arg(FormatarData(DataInicial), FormatarData(DataFinal)));
  fsECF->LeituraMFDSerial(DataInicial, DataFinal, Linhas, Documentos);
}
void TVURaDORComponente::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                        const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos,
                                        TVURaDORFinalidadeMFD Finalidade) {
  Rotulo(QStringLiteral("ArquivoMFD_DLL( %1 , %2 , %3 )")
             .arg(FormatarData(DataInicial), FormatarData(DataFinal), QString::fromLocal8Bit(NomeArquivo)));
  fsECF->ArquivoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos, Finalidade);
}
void TVURaDORComponente::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                        const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                                        TVURaDORTipoContador TipoContador) {
  Rotulo(QStringLiteral("ArquivoMFD_DLL( %1 , %2 , %3 )").arg(ContInicial).arg(ContFinal).arg(QString::fromLocal8Bit(NomeArquivo)));
  fsECF->ArquivoMFD_DLL(ContInicial, ContFinal, NomeArquivo, Documentos, Finalidade, TipoContador);
}
// The readings of the fiscal memory for the PAF: the drivers of this build have none.
void TVURaDORComponente::PafMF_LMFS_Impressao(int, int) { fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFS_Impressao")); }
void TVURaDORComponente::PafMF_LMFC_Impressao(int, int) { fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFC_Impressao")); }
void TVURaDORComponente::PafMF_LMFS_Espelho(int, int, const QString&) {
  fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFS_Espelho"));
}
void TVURaDORComponente::PafMF_LMFS_Espelho(const QDateTime&, const QDateTime&, const QString&) {
  fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFS_Espelho"));
}
void TVURaDORComponente::PafMF_LMFC_Espelho(int, int, const QString&) {
  fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFC_Espelho"));
}
void TVURaDORComponente::PafMF_LMFC_Espelho(const QDateTime&, const QDateTime&, const QString&) {
  fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFC_Espelho"));
}
void TVURaDORComponente::PafMF_LMFC_Cotepe1704(const QDateTime&, const QDateTime&, const QString&) {
  fsECF->ErroNaoImplementado(QStringLiteral("PafMF_LMFC_Cotepe1704"));
}
void TVURaDORComponente::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                              bool Simplificada) {
  Rotulo(QStringLiteral("LeituraMemoriaFiscal( %1 , %2 , %3 )")
             .arg(FormatarData(DataInicial), FormatarData(DataFinal), BoolRotulo(Simplificada)));
  fsECF->LeituraMemoriaFiscal(DataInicial, DataFinal, Simplificada);
}

void InstalarFabricaVURaDOR() {
  DefinirFabricaVURaDOR([] { return std::unique_ptr<TVURaDOR>(std::make_unique<TVURaDORComponente>()); });
}
