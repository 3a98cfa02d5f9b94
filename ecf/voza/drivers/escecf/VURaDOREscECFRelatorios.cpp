// The EscECF driver's readings, reports, linked coupons, tags, the last
// reduction's data and the memory files made by the maker's own driver.
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

namespace {

int InteiroRelatorioEscECF(const QByteArray& Texto, int Padrao) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  return ok ? v : Padrao;
}

double ValorRZEscECF(const QByteArray& Texto) {
  const double v = TextoParaFloatDef(QString::fromLatin1(Texto), 0);
  return ArredondarABNT(v / 100.0, -2, 0.00001);
}

QByteArray JuntaCamposEscECF(const QList<QByteArray>& Campos) {
  QByteArray r;
  for (const QByteArray& c : Campos) r += c;
  return r;
}

}  // namespace

// ---- Readings ----

void TVURaDOREscECF::LeituraSerial(QStringList& Linhas) {
  Linhas = AnsiParaTexto(JuntaCamposEscECF(fsEscECFResposta.Params())).split(QLatin1Char('\n'));
  for (QString& l : Linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
}

void TVURaDOREscECF::LeituraX() {
  Comando(20);
  fsEscECFComando.AddParamInteger(0);
  Enviar();
}

void TVURaDOREscECF::LeituraXSerial(QStringList& Linhas) {
  Comando(20);
  fsEscECFComando.AddParamInteger(1);
  Enviar();
  LeituraSerial(Linhas);
}

void TVURaDOREscECF::ReducaoZ(const QDateTime& DataHora) { ReducaoZ(DataHora, false, false); }

void TVURaDOREscECF::ReducaoZ(const QDateTime& DataHora, bool RecuperouRelogio, bool RecuperouCupom) {
  const bool comData = DataHora.isValid() && DataHora.toMSecsSinceEpoch() != 0;
  try {
    Comando(21);
    if (comData) {
      fsEscECFComando.AddParamDateTime(DataHora, 'D');
      fsEscECFComando.AddParamDateTime(DataHora, 'H');
    } else {
      fsEscECFComando.AddParamString(QByteArray());
      fsEscECFComando.AddParamString(QByteArray());
    }
    fsEscECFComando.AddParamInteger(0);
    fsEscECFComando.TimeOut = std::max(TimeOut(), 120);
    Enviar();
    QThread::msleep(800);
    fsRespostasComando.Clear();
    SalvaRespostasMemoria(true);
  } catch (const EVURaDORErro&) {
    const int cat = fsEscECFResposta.CAT, ret = fsEscECFResposta.RET().ECF;
    // Each recovery once: a second refusal of the same kind is raised.
    if ((cat == 13 || cat == 16) && ret == 3 && !RecuperouRelogio) {
      ReducaoZ(QDateTime(), true, RecuperouCupom);
    } else if (cat == 5 && ret == 1 && !RecuperouCupom) {
      Comando(31);
      Enviar();
      ReducaoZ(DataHora, RecuperouRelogio, true);
    } else {
      throw;
    }
  }
}

void TVURaDOREscECF::AbreRelatorioGerencial(int Indice) {
  Comando(12);
  fsEscECFComando.AddParamInteger(Indice < 2 ? 1 : Indice);
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"}, true);
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::LinhaRelatorioGerencial(const QByteArray& Linha, int) {
  QByteArray t = Linha;
  t.replace("\x1B\r", "\x1B\xD5");
  t.replace("\x1B\n", "\x1B\xD2");
  t = FormataTextoRodape(t, 0);
  t.replace("\x1B\xD5", "\x1B\r");
  t.replace("\x1B\xD2", "\x1B\n");
  t = InsereCRAntesLF(t);
  const int colunas = std::max(1, Colunas());
  int ini = 0;
  while (ini < t.size()) {
    int n = int(t.size()) - ini;
    if (n > 512) {
      n = int(t.mid(ini, 512).lastIndexOf('\n')) + 1;
      if (n == 0) n = (512 / colunas) * colunas;
    }
    QByteArray bloco = t.mid(ini, n);
    if (bloco.size() == 512 && bloco.endsWith('\n')) bloco.chop(1);
    Comando(9);
    fsEscECFComando.AddParamString(bloco);
    fsEscECFComando.TimeOut = int(bloco.count('\n') / 4);
    Enviar();
    ini += n;
    if (n == colunas && !bloco.endsWith('\n') && ini < t.size() && t.at(ini) == '\n') ++ini;
  }
}

void TVURaDOREscECF::FechaRelatorio() {
  Comando(10);
  fsEscECFComando.AddParamInteger(1);
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta"});
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::AbreCupomVinculado(const QString&, const QString& CodFormaPagto, const QString&, double Valor) {
  int seq = 1, i = 1;
  QString entrada;
  const DIVOvUroravurur* np = fsRespostasComando.FindFieldByName(QStringLiteral("NumPagtos"));
  const int pagtos = np ? np->AsInteger() : 0;
  bool lida = false;
  if (pagtos > 1) {
    for (i = 1; i <= pagtos; ++i) {
      const DIVOvUroravurur* f = fsRespostasComando.FindFieldByName(QStringLiteral("Pagto") + QString::number(i));
      if (!f) break;
      entrada = f->AsString();
      lida = true;
      const QStringList partes = entrada.split(QLatin1Char('|'));
      const QString codigo = partes.value(0);
      if (codigo == CodFormaPagto &&
          (Valor == 0 || (Valor > 0 && TextoParaFloatDef(partes.value(1), -1) == Valor))) {
        entrada.prepend(QLatin1Char('*'));
        break;
      }
      if (!IsEpson()) {
        ++seq;
      } else {
        QString c = codigo;
        if (c.startsWith(QLatin1Char('*'))) c.remove(0, 1);
        const TVURaDORFormaPagamento* fpg = AchaFPGIndice(c);
        if (fpg && fpg->PermiteVinculado) ++seq;
      }
    }
  }
  Comando(8);
  fsEscECFComando.AddParamInteger(seq);
  AddTexto(CodFormaPagto);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamInteger(1);
  AddConsumidor();
  Enviar();
  if (fsEscECFResposta.Params().size() > 6) {
    fsRespostasComando.AddField(QStringLiteral("Pagto") + QString::number(i), lida ? entrada : QString());
    GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie", "SeqPagto", "NumParcela", "NumParcelaFalta"});
  }
  Consumidor().SetEnviado(true);
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::SegundaViaVinculado() {
  Comando(14);
  Enviar();
}

void TVURaDOREscECF::ReimpressaoVinculado() {
  Comando(15);
  Enviar();
}

void TVURaDOREscECF::CortaPapel(bool) {
  Comando(11);
  Enviar();
  QThread::msleep(100);
}

void TVURaDOREscECF::AbreGaveta() {
  Comando(6);
  Enviar();
}

void TVURaDOREscECF::MudaHorarioVerao(bool EHorarioVerao) {
  Comando(80);
  fsEscECFComando.AddParamInteger(EHorarioVerao ? 1 : 0);
  Enviar();
}

void TVURaDOREscECF::LeituraMF(int Modo, int Tipo, bool Simplificada, const QByteArray& Inicio, const QByteArray& Fim) {
  Comando(22);
  fsEscECFComando.AddParamInteger(Modo);
  fsEscECFComando.AddParamInteger(Simplificada ? 2 : 1);
  fsEscECFComando.AddParamInteger(Tipo);
  fsEscECFComando.AddParamString(Inicio);
  fsEscECFComando.AddParamString(Fim);
  Enviar();
}

void TVURaDOREscECF::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) {
  LeituraMF(0, 1, Simplificada, DataInicial.toString(QStringLiteral("ddMMyyyy")).toLatin1(),
            DataFinal.toString(QStringLiteral("ddMMyyyy")).toLatin1());
}

void TVURaDOREscECF::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  LeituraMF(0, 2, Simplificada, QByteArray::number(ReducaoInicial), QByteArray::number(ReducaoFinal));
}

void TVURaDOREscECF::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                QStringList& Linhas, bool Simplificada) {
  LeituraMF(1, 1, Simplificada, DataInicial.toString(QStringLiteral("ddMMyyyy")).toLatin1(),
            DataFinal.toString(QStringLiteral("ddMMyyyy")).toLatin1());
  LeituraSerial(Linhas);
}

void TVURaDOREscECF::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                bool Simplificada) {
  LeituraMF(1, 2, Simplificada, QByteArray::number(ReducaoInicial), QByteArray::number(ReducaoFinal));
  LeituraSerial(Linhas);
}

void TVURaDOREscECF::IdentificaOperador(const QString& Nome) {
  const QString nome = Nome.left(20);
  QString atual;
  try {
    if (IsBematech())
      atual = Campo(QStringLiteral("99|05"), 2);
    else if (IsDaruma())
      atual = Resultado(QStringLiteral("130"));
    else if (IsEpson())
      atual = Resultado(QStringLiteral("99|17"));
  } catch (const std::exception&) {
  }
  if (atual.trimmed() == nome.trimmed()) return;
  Comando(154);
  AddTexto(nome);
  Enviar();
}

void TVURaDOREscECF::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  QString t = CompletarDireita(MD5, Colunas(), QLatin1Char(' '));
  if (IsBematech()) t += QLatin1Char(' ');
  t += NomeVersao;
  fsPAF = CodificarPaginaDeCodigoECF(t).left(84);
  Comando(24);
  fsEscECFComando.AddParamString(fsPAF);
  Enviar();
}

QByteArray TVURaDOREscECF::CapturaXMLCupom(const QString& Inicial, const QString& Final, int Tipo) {
  Comando(150);
  fsEscECFComando.AddParamInteger(Tipo);
  AddTexto(Inicial);
  AddTexto(Final);
  Enviar();
  return JuntaCamposEscECF(fsEscECFResposta.Params());
}

// ---- Tags ----

QByteArray TVURaDOREscECF::TraduzirTag(const QString& ATag) {
  if (IsBematech()) return TraduzirTagBematech(ATag);
  if (IsEpson()) return TraduzirTagFormatacaoEpson(ATag, this);
  if (IsDaruma()) return TraduzirTagDaruma(ATag);
  return TVURaDORClass::TraduzirTag(ATag);
}

QByteArray TVURaDOREscECF::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  QByteArray r;
  if (IsBematech())
    r = TraduzirTagBlocoBematech(ATag, Conteudo, this);
  else if (IsEpson())
    r = TraduzirTagCodBarrasEpson(ATag, Conteudo, this);
  else if (IsDaruma())
    r = TraduzirTagBlocoDaruma(ATag, Conteudo, this);
  else
    r = TVURaDORClass::TraduzirTagBloco(ATag, Conteudo);
  if (!IsDaruma()) {
    QByteArray m;
    m.reserve(r.size() + 8);
    for (char c : r) {
      if (c == '\0' || c == '\n' || (c == '\r' && IsEpson())) m += '\x1B';
      m += c;
    }
    r = m;
  }
  return r;
}

// ---- Last reduction ----

void TVURaDOREscECF::SomaNaoTributadosRZ(const std::function<double(const QString&)>& Total) {
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  // The first total found sets the property; the next add to it (to 0 when it is none).
  auto regra = [&Total](const char* Prefixo, double& Prop) {
    for (int k = 1; k <= 3; ++k) {
      const double v = Total(QLatin1String(Prefixo) + QString::number(k));
      if (v < 0) continue;
      Prop = k == 1 ? v : (Prop > 0 ? Prop : 0) + v;
    }
  };
  regra("F", z.SubstituicaoTributariaICMS);
  regra("N", z.NaoTributadoICMS);
  regra("I", z.IsentoICMS);
  regra("FS", z.SubstituicaoTributariaISSQN);
  regra("NS", z.NaoTributadoISSQN);
  regra("IS", z.IsentoISSQN);
}

double TVURaDOREscECF::TotalRegistroRZ(const QString& Nome, double Aliquota) {
  const QList<QByteArray>& f = fsEscECFResposta.Params();
  for (int i = 0; i + 2 < f.size(); ++i) {
    if (QString::fromLatin1(f.at(i)) != Nome) continue;
    QByteArray total;
    if (IsDaruma() && Aliquota == 0) {
      total = f.at(i + 1);
    } else {
      const QString campo = QString::fromLatin1(f.at(i + 1));
      const double aliq = campo.contains(QLatin1Char('.')) || campo.contains(QLatin1Char(','))
                              ? TextoParaFloatDef(campo, -1)
                              : TextoParaFloatDef(campo, -100) / 100.0;
      if (std::abs(aliq - Aliquota) > 0.001) continue;
      total = f.at(i + 2);
    }
    bool ok = false;
    const double v = total.trimmed().toDouble(&ok);
    return ok ? ArredondarABNT(v / 100.0, -2, 0.00001) : -1;
  }
  return -1;
}

void TVURaDOREscECF::LeDadosRZEpson(int CRZ) {
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  RetornaInfoECF(QStringLiteral("99|30&") + QString::number(CRZ));
  const QList<QByteArray> F = fsEscECFResposta.Params();
  // Past the last field reads as 0: the walk never leaves the list.
  auto I = [&F](int r) { return r >= 0 && r < F.size() ? InteiroRelatorioEscECF(F.at(r), 0) : 0; };
  auto T = [&F](int r) { return r >= 0 && r < F.size() ? F.at(r) : QByteArray(); };
  auto soma = [](double& prop, double v) { prop = (prop > 0 ? prop : 0) + v; };
  int r = I(4) * 3 + 5;
  for (int k : {3, 3, 2}) r = I(r) * k + r + 2;
  z.GNF = I(r);
  r += 3;
  z.CCF = I(r);
  r += 1;
  z.CFD = I(r);
  r += 1;
  z.CCDC = I(r);
  r += 1;
  z.GRG = I(r);
  r += 2;
  z.CFC = I(r);
  r += 3;
  z.ValorGrandeTotal = ValorRZEscECF(T(r));
  r += 14;
  r = I(r) * 3 + r + 2;
  r = I(r) * 3 + r + 3;
  int n = I(r);
  for (int j = 1; j <= n; ++j) {
    const QByteArray nome = T(r + j);
    const double v = ValorRZEscECF(T(r + j + n));
    if (nome.startsWith('F'))
      soma(z.SubstituicaoTributariaICMS, v);
    else if (nome.startsWith('N'))
      soma(z.NaoTributadoICMS, v);
    else if (nome.startsWith('I'))
      soma(z.IsentoICMS, v);
  }
  r = I(r) * 2 + r + 1;
  n = I(r);
  for (int j = 1; j <= n; ++j) {
    const QByteArray nome = T(r + j).left(2);
    const double v = ValorRZEscECF(T(r + j + n));
    if (nome == "FS")
      soma(z.SubstituicaoTributariaISSQN, v);
    else if (nome == "NS")
      soma(z.NaoTributadoISSQN, v);
    else if (nome == "IS")
      soma(z.IsentoISSQN, v);
  }
}

QString TVURaDOREscECF::DadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  Aliquotas();
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  bool ok = false;
  const int crz = (Owner() ? Owner()->NumCRZ() : NumCRZ()).trimmed().toInt(&ok);
  if (!ok || crz < 0) throw EVURaDORErro(TextoNativo(QStringLiteral("Erro ao obter CRZ atual")));
  fsEscECFResposta.Clear(true);
  for (int i = 0; i < 3 && fsEscECFResposta.TBR == 0; ++i) {
    RetornaInfoECF(QStringLiteral("17|") + QString::number(crz));
    const QByteArray juntos = fsEscECFResposta.Params().join('\n');
    if (juntos.left(5).toUpper() == "ERRO:") throw EVURaDORErro(TextoNativo(AnsiParaTexto(juntos)));
  }
  if (fsEscECFResposta.TBR == 0)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Erro ao obter Dados da Redução Z: ") + QString::number(crz)));
  const TVURaDOREscECFResposta& r = fsEscECFResposta;
  if (IsBematech() && InteiroRelatorioEscECF(r.Param(0), -1) != crz) {
    LeDadosRZMemoriaFiscal(crz);
    RetornaInfoECF(QStringLiteral("8"));
    z.ValorGrandeTotal = ValorRZEscECF(fsEscECFResposta.Param(3));
  } else {
    z.CRZ = InteiroRelatorioEscECF(r.Param(0), 0);
    const QDate dia = QDate::fromString(QString::fromLatin1(r.Param(1)), QStringLiteral("ddMMyyyy"));
    z.SetDataDoMovimento(dia.isValid() ? dia.startOfDay() : QDateTime());
    z.DataHoraEmissao = QDateTime::fromString(QString::fromLatin1(r.Param(2)), QStringLiteral("ddMMyyyyHHmmss"));
    z.CRO = InteiroRelatorioEscECF(r.Param(3), 0);
    z.NumeroCOOInicial = QString::fromLatin1(r.Param(4));
    z.COO = InteiroRelatorioEscECF(r.Param(5), 0);
    z.ValorVendaBruta = ValorRZEscECF(r.Param(7));
    z.DescontoICMS = ValorRZEscECF(r.Param(8));
    z.AcrescimoICMS = ValorRZEscECF(r.Param(9));
    z.CancelamentoICMS = ValorRZEscECF(r.Param(10));
    z.DescontoISSQN = ValorRZEscECF(r.Param(11));
    z.AcrescimoISSQN = ValorRZEscECF(r.Param(12));
    z.CancelamentoISSQN = ValorRZEscECF(r.Param(13));
    for (const TVURaDORAliquota& a : Aliquotas()) {
      TVURaDORAliquota copia = a;
      const double t = TotalRegistroRZ(QString(a.Tipo), a.Aliquota);
      if (t >= 0) copia.Total = t;
      z.AdicionaAliquota(copia);
    }
    SomaNaoTributadosRZ([this](const QString& Nome) { return TotalRegistroRZ(Nome, 0); });
    if (IsEpson()) {
      LeDadosRZEpson(crz);
    } else {
      RetornaInfoECF(QStringLiteral("8"));
      z.ValorGrandeTotal = ValorRZEscECF(fsEscECFResposta.Param(3));
    }
  }
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

void TVURaDOREscECF::LeDadosRZMemoriaFiscal(int CRZ) {
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  QStringList linhas;
  LeituraMemoriaFiscalSerial(CRZ, CRZ, linhas, false);
  int l = -1;
  auto achaLinha = [&](const QString& Prefixo) {
    for (++l; l < linhas.size(); ++l)
      if (linhas.at(l).startsWith(Prefixo)) return true;
    return false;
  };
  auto valorLinha = [](const QString& Texto) {
    QString t = Texto.trimmed();
    t.remove(QLatin1Char('.'));
    return TextoParaFloatDef(t, -1);
  };
  auto numero = [](const QString& Texto) {
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    return ok ? v : -1;
  };
  if (!achaLinha(QStringLiteral("CRZ")) || !achaLinha(QString::number(CRZ).rightJustified(4, QLatin1Char('0')))) return;
  const QString linha = linhas.at(l);
  z.CRZ = numero(linha.mid(0, 4));
  z.CRO = numero(linha.mid(11, 3));
  z.COO = numero(linha.mid(16, 9));
  const QDate dia = QDate::fromString(linha.mid(27, 19).trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
  z.SetDataDoMovimento(dia.isValid() ? dia.startOfDay() : QDateTime());
  l += 2;
  if (l >= linhas.size()) return;
  z.CFC = numero(linhas.at(l).mid(0, 6));
  z.ValorVendaBruta = valorLinha(linhas.at(l).mid(7));
  // The name=value pairs, two columns of 24 characters, up to the line of dashes.
  QList<QPair<QString, double>> pares;
  for (++l; l < linhas.size() && !linhas.at(l).contains(QString(40, QLatin1Char('-'))); ++l)
    for (int col = 0; col < 2; ++col) {
      const QString c = linhas.at(l).mid(col * 24, 24);
      const int igual = int(c.indexOf(QLatin1Char('=')));
      if (igual >= 0) pares.append({c.left(igual).trimmed(), valorLinha(c.mid(igual + 1))});
    }
  auto extrai = [&pares](const QString& Nome) {
    for (int i = 0; i < pares.size(); ++i)
      if (pares.at(i).first == Nome) return pares.takeAt(i).second;
    return -1.0;
  };
  auto seMaior = [](double& Prop, double V) {
    if (V >= 0) Prop = V;
  };
  seMaior(z.DescontoICMS, extrai(QStringLiteral("DT")));
  seMaior(z.DescontoISSQN, extrai(QStringLiteral("DS")));
  seMaior(z.AcrescimoICMS, extrai(QStringLiteral("AT")));
  seMaior(z.AcrescimoISSQN, extrai(QStringLiteral("AS")));
  seMaior(z.CancelamentoICMS, extrai(QStringLiteral("CT")));
  seMaior(z.CancelamentoISSQN, extrai(QStringLiteral("CS")));
  for (const TVURaDORAliquota& a : Aliquotas()) {
    TVURaDORAliquota copia = a;
    const QString nome = QString(a.Tipo) +
                         QString::number(a.Aliquota, 'f', 2).rightJustified(5, QLatin1Char('0')).replace(
                             QLatin1Char('.'), FormatoRegional().SeparadorDecimal) +
                         QLatin1Char('%');
    const double v = extrai(nome);
    if (v >= 0) copia.Total = v;
    z.AdicionaAliquota(copia);
  }
  SomaNaoTributadosRZ(extrai);
}

// ---- Memory files through the maker's own driver ----

std::unique_ptr<TVURaDORClass> TVURaDOREscECF::CriaECFNativo() {
  fsDeviceParams.clear();
  std::unique_ptr<TVURaDORClass> d;
  if (IsBematech()) {
    d = std::make_unique<TVURaDORBematech>(Owner());
  } else if (IsDaruma()) {
    d = std::make_unique<TVURaDORDaruma>(Owner());
    if (Device()) Device()->SetBaud(115200);
  } else if (IsEpson()) {
    if (Device()) {
      fsDeviceParams = Device()->Porta() + QLatin1Char(':') + Device()->ParamsString();
      if (Device()->Ativo()) Device()->Desativar();
    }
    d = std::make_unique<TVURaDOREpson>(Owner());
    if (Device()) {
      Device()->SetPorta(QStringLiteral("USB"));
      Device()->SetBaud(115200);
    }
  } else {
    return nullptr;
  }
  d->SetPathDLL(PathDLL());
  d->ArqLOG = ArqLOG;
  return d;
}

void TVURaDOREscECF::LiberaECFNativo(std::unique_ptr<TVURaDORClass> Driver) {
  Driver.reset();
  if (!fsDeviceParams.isEmpty() && Device()) {
    if (Device()->Ativo()) Device()->Desativar();
    const int p = int(fsDeviceParams.indexOf(QLatin1Char(':')));
    Device()->SetPorta(fsDeviceParams.left(p));
    Device()->SetParamsString(fsDeviceParams.mid(p + 1));
    fsDeviceParams.clear();
  }
  Ativar();
}

void TVURaDOREscECF::ComECFNativo(const std::function<void(TVURaDORClass&)>& Trabalho,
                                  const std::function<void()>& SemDriver) {
  std::unique_ptr<TVURaDORClass> nativo = CriaECFNativo();
  if (!nativo) {
    SemDriver();
    return;
  }
  try {
    Desativar();
    Trabalho(*nativo);
  } catch (...) {
    LiberaECFNativo(std::move(nativo));
    throw;
  }
  LiberaECFNativo(std::move(nativo));
}

void TVURaDOREscECF::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                    const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos) {
  ComECFNativo([&](TVURaDORClass& d) { d.EspelhoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos); },
               [&] { TVURaDORClass::EspelhoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos); });
}

void TVURaDOREscECF::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                    const TVURaDORTiposDocumento& Documentos) {
  ComECFNativo([&](TVURaDORClass& d) { d.EspelhoMFD_DLL(COOInicial, COOFinal, NomeArquivo, Documentos); },
               [&] { TVURaDORClass::EspelhoMFD_DLL(COOInicial, COOFinal, NomeArquivo, Documentos); });
}

void TVURaDOREscECF::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                    const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos,
                                    TVURaDORFinalidadeMFD Finalidade) {
  ComECFNativo(
      [&](TVURaDORClass& d) { d.ArquivoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos, Finalidade); },
      [&] { TVURaDORClass::ArquivoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos, Finalidade); });
}

void TVURaDOREscECF::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                    const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                                    TVURaDORTipoContador TipoContador) {
  ComECFNativo(
      [&](TVURaDORClass& d) {
        d.ArquivoMFD_DLL(ContInicial, ContFinal, NomeArquivo, Documentos, Finalidade, TipoContador);
      },
      [&] {
        TVURaDORClass::ArquivoMFD_DLL(ContInicial, ContFinal, NomeArquivo, Documentos, Finalidade, TipoContador);
      });
}

void TVURaDOREscECF::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  ComECFNativo([&](TVURaDORClass& d) { d.ArquivoMF_Binario_DLL(NomeArquivo); },
               [&] { TVURaDORClass::ArquivoMF_Binario_DLL(NomeArquivo); });
}

void TVURaDOREscECF::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                            const QByteArray& StrInicial, const QByteArray& StrFinal) {
  ComECFNativo([&](TVURaDORClass& d) { d.ArquivoMFD_Binario_DLL(Tipo, NomeArquivo, StrInicial, StrFinal); },
               [&] { TVURaDORClass::ArquivoMFD_Binario_DLL(Tipo, NomeArquivo, StrInicial, StrFinal); });
}

void TVURaDOREscECF::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QString& DirArquivos, QString NumeroSerie) {
  if (NumeroSerie.isEmpty()) NumeroSerie = NumSerie();
  ComECFNativo([&](TVURaDORClass& d) { d.PafMF_GerarCAT52(DataInicial, DataFinal, DirArquivos, NumeroSerie); },
               [&] { TVURaDORClass::PafMF_GerarCAT52(DataInicial, DataFinal, DirArquivos, NumeroSerie); });
}
