object MainF: TMainF
  Left = 200
  Top = 128
  Width = 521
  Height = 379
  Caption = 'Scribora'
  Color = clBtnFace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object CoolBar1: TCoolBar
    Left = 0
    Top = 0
    Width = 513
    Height = 59
    Align = alTop
    AutoSize = True
    BandMaximize = bmDblClick
    Bands = <
      item
        Control = PageScroller1
        MinHeight = 22
        Width = 509
      end
      item
        Control = PageScroller2
        MinHeight = 31
        Width = 509
      end>
    object PageScroller1: TPageScroller
      Left = 9
      Top = 0
      Width = 496
      Height = 22
      AutoScroll = False
      Control = KelMenuBar1
      object KelMenuBar1: TKelMenuBar
        Left = 0
        Top = 0
        Width = 250
        Height = 22
        Align = alLeft
        AutoSize = True
        ButtonHeight = 21
        ButtonWidth = 50
        Color = clMenu
        Flat = True
        ShowCaptions = True
        Menu = MainMenu1
        AutoHideMenu = False
      end
    end
    object PageScroller2: TPageScroller
      Left = 9
      Top = 24
      Width = 496
      Height = 31
      AutoScroll = False
      Control = ToolBar
      object ToolBar: TToolBar
        Left = 0
        Top = 0
        Width = 400
        Height = 31
        Align = alLeft
        AutoSize = True
        ButtonHeight = 30
        ButtonWidth = 31
        EdgeBorders = []
        Flat = True
        Images = HotToolBarImages
        HotImages = HotToolBarImages
        object NewBtn: TToolButton
          Action = FileNew1
          ShowHint = True
        end
        object OpenBtn: TToolButton
          Action = FileOpen1
          ShowHint = True
        end
        object SaveBtn: TToolButton
          Action = FileSave1
          ShowHint = True
        end
        object CloseBtn: TToolButton
          Action = FileClose1
          ShowHint = True
        end
        object ToolButton5: TToolButton
          Width = 8
          Style = tbsDivider
        end
        object FindBtn: TToolButton
          Action = SearchFind1
          ShowHint = True
        end
        object ToolButton7: TToolButton
          Width = 8
          Style = tbsDivider
        end
        object CutBtn: TToolButton
          Action = EditCut1
          ShowHint = True
        end
        object CopyBtn: TToolButton
          Action = EditCopy1
          ShowHint = True
        end
        object PasteBtn: TToolButton
          Action = EditPaste1
          ShowHint = True
        end
        object DelBtn: TToolButton
          Action = EditDelete1
          ShowHint = True
        end
        object ToolButton12: TToolButton
          Width = 8
          Style = tbsDivider
        end
        object UndoBtn: TToolButton
          Action = EditUndo1
          ShowHint = True
        end
        object ToolButton14: TToolButton
          Width = 8
          Style = tbsDivider
        end
        object ConvertBtn: TToolButton
          Caption = '&Convert'
          DropdownMenu = ConvertMnu
          ImageIndex = 10
          ShowHint = True
        end
      end
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 333
    Width = 513
    Height = 19
    Panels = <
      item
        Width = 150
      end
      item
        Width = 110
      end
      item
        Width = 100
      end
      item
        Width = 50
      end
      item
        Width = 60
      end>
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 59
    Width = 513
    Height = 293
    Align = alClient
    HotTrack = True
    ShowHint = True
    TabStop = False
    OnChange = PageControl1Change
  end
  object DiskChanges1: TDiskChanges
  end
  object ApplicationEvents1: TApplicationEvents
    OnIdle = ApplicationEvents1Idle
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object NewDoc1: TMenuItem
        Action = FileNew1
      end
      object OpenDoc1: TMenuItem
        Action = FileOpen1
      end
      object RecentFiles1: TMenuItem
        Caption = '&Recent Files'
        OnClick = RecentFiles1Click
        object RecentFile1: TMenuItem
          Tag = 0
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile2: TMenuItem
          Tag = 1
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile3: TMenuItem
          Tag = 2
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile4: TMenuItem
          Tag = 3
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile5: TMenuItem
          Tag = 4
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile6: TMenuItem
          Tag = 5
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile7: TMenuItem
          Tag = 6
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile8: TMenuItem
          Tag = 7
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile9: TMenuItem
          Tag = 8
          Visible = False
          OnClick = RecentFileClick
        end
        object RecentFile10: TMenuItem
          Tag = 9
          Visible = False
          OnClick = RecentFileClick
        end
        object N21: TMenuItem
          Caption = '-'
          Visible = False
        end
        object ClearRecent1: TMenuItem
          Caption = '&Clear'
          Enabled = False
          OnClick = ClearRecent1Click
        end
      end
      object Close1: TMenuItem
        Caption = '&Close'
        ImageIndex = 3
        ShortCut = 'Ctrl+F4'
        SecondaryShortCuts = ('Ctrl+W')
        OnClick = Close1Click
      end
      object N12: TMenuItem
        Caption = '-'
      end
      object Save1: TMenuItem
        Caption = '&Save'
        ImageIndex = 2
        ShortCut = 'Ctrl+S'
        OnClick = Save1Click
      end
      object SaveAs1: TMenuItem
        Action = FileSaveAs1
      end
      object SaveAll1: TMenuItem
        Action = FileSaveAll1
      end
      object N14: TMenuItem
        Caption = '-'
      end
      object CloseAll1: TMenuItem
        Action = FileCloseAll1
      end
      object N18: TMenuItem
        Caption = '-'
      end
      object Encoding1: TMenuItem
        Caption = '&Encoding'
        object EncodingAnsi1: TMenuItem
          Action = FileEncodingAnsi1
        end
        object EncodingKoi8R1: TMenuItem
          Action = FileEncodingKoi8R1
        end
        object EncodingKoi8U1: TMenuItem
          Action = FileEncodingKoi8U1
        end
        object EncodingCp8661: TMenuItem
          Action = FileEncodingCp8661
        end
        object EncodingIso885951: TMenuItem
          Action = FileEncodingIso885951
        end
        object EncodingMacCyrillic1: TMenuItem
          Action = FileEncodingMacCyrillic1
        end
        object EncodingSep1: TMenuItem
          Caption = '-'
        end
        object EncodingUtf81: TMenuItem
          Action = FileEncodingUtf81
        end
        object EncodingUtf8Bom1: TMenuItem
          Action = FileEncodingUtf8Bom1
        end
        object EncodingUtf16Le1: TMenuItem
          Action = FileEncodingUtf16Le1
        end
        object EncodingUtf16Be1: TMenuItem
          Action = FileEncodingUtf16Be1
        end
        object N19: TMenuItem
          Caption = '-'
        end
        object Reopen1: TMenuItem
          Caption = '&Reopen As'
          object ReopenAnsi1: TMenuItem
            Action = FileReopenAnsi1
          end
          object ReopenKoi8R1: TMenuItem
            Action = FileReopenKoi8R1
          end
          object ReopenKoi8U1: TMenuItem
            Action = FileReopenKoi8U1
          end
          object ReopenCp8661: TMenuItem
            Action = FileReopenCp8661
          end
          object ReopenIso885951: TMenuItem
            Action = FileReopenIso885951
          end
          object ReopenMacCyrillic1: TMenuItem
            Action = FileReopenMacCyrillic1
          end
          object ReopenUtf81: TMenuItem
            Action = FileReopenUtf81
          end
          object ReopenUtf16Le1: TMenuItem
            Action = FileReopenUtf16Le1
          end
          object ReopenUtf16Be1: TMenuItem
            Action = FileReopenUtf16Be1
          end
        end
      end
      object LineBreaks1: TMenuItem
        Caption = 'Line &Breaks'
        object LineBreakCrLf1: TMenuItem
          Action = FileLineBreakCrLf1
        end
        object LineBreakLf1: TMenuItem
          Action = FileLineBreakLf1
        end
      end
      object Separator3: TMenuItem
        Caption = '-'
      end
      object PrintPreview1: TMenuItem
        Action = FilePrintPreview1
      end
      object Print1: TMenuItem
        Action = FilePrint1
      end
      object N22: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        ShortCut = 'Ctrl+Q'
        OnClick = ExitClick
      end
    end
    object Edit1: TMenuItem
      Caption = '&Edit'
      OnClick = UpdateMenus
      object Undo1: TMenuItem
        Action = EditUndo1
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Cut1: TMenuItem
        Action = EditCut1
      end
      object Copy1: TMenuItem
        Action = EditCopy1
      end
      object Paste1: TMenuItem
        Action = EditPaste1
      end
      object Delete1: TMenuItem
        Action = EditDelete1
      end
      object N5: TMenuItem
        Caption = '-'
      end
      object SelectAll1: TMenuItem
        Action = EditSelAll1
      end
      object N6: TMenuItem
        Caption = '-'
      end
      object TimeDate1: TMenuItem
        Caption = 'Insert Ti&me/Date'
        object DateTime: TMenuItem
          Caption = 'Date and Time'
          ShortCut = 'F5'
          OnClick = DateTimeClick
        end
        object ShortDate1: TMenuItem
          Caption = 'Short &Date'
          ShortCut = 'Ctrl+F5'
          Tag = 1
          OnClick = DateTimeClick
        end
        object LongDate1: TMenuItem
          Caption = 'Long D&ate'
          ShortCut = 'Shift+F5'
          Tag = 2
          OnClick = DateTimeClick
        end
        object ShortTime1: TMenuItem
          Caption = 'Short &Time'
          ShortCut = 'Ctrl+Shift+F5'
          Tag = 3
          OnClick = DateTimeClick
        end
        object LongTime1: TMenuItem
          Caption = 'Long T&ime'
          ShortCut = 'Ctrl+Alt+F5'
          Tag = 4
          OnClick = DateTimeClick
        end
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      OnClick = UpdateMenus
      object NextFile1: TMenuItem
        Caption = '&Next File'
        ShortCut = 'F6'
        SecondaryShortCuts = ('Ctrl+PgDown')
        OnClick = NextFile1Click
      end
      object PreviousFile1: TMenuItem
        Caption = '&Previous File'
        ShortCut = 'Shift+F6'
        SecondaryShortCuts = ('Ctrl+PgUp')
        OnClick = PreviousFile1Click
      end
      object N8: TMenuItem
        Caption = '-'
      end
      object Font1: TMenuItem
        Caption = '&Font...'
        OnClick = Font1Click
      end
      object ZoomIn1: TMenuItem
        Action = ViewZoomIn1
      end
      object ZoomOut1: TMenuItem
        Action = ViewZoomOut1
      end
      object ZoomReset1: TMenuItem
        Action = ViewZoomReset1
      end
      object N7: TMenuItem
        Caption = '-'
      end
      object WordWrap1: TMenuItem
        Caption = 'Word&Wrap'
        OnClick = WordWrap1Click
      end
      object N11: TMenuItem
        Caption = '-'
      end
      object ShowStatusBar1: TMenuItem
        Action = ViewStatusBar1
      end
      object Toolbar1: TMenuItem
        Caption = 'Toolbar'
        Checked = True
        OnClick = Toolbar1Click
      end
      object N15: TMenuItem
        Caption = '-'
      end
      object StayOnTop1: TMenuItem
        Caption = 'Stay On Top'
        OnClick = StayOnTop1Click
      end
    end
    object Search1: TMenuItem
      Caption = '&Search'
      OnClick = UpdateMenus
      object Find1: TMenuItem
        Action = SearchFind1
      end
      object FindNext1: TMenuItem
        Caption = 'Find &Next'
        ShortCut = 'F3'
        OnClick = FindNext1Click
      end
      object Replace1: TMenuItem
        Caption = '&Replace...'
        ShortCut = 'Ctrl+R'
        SecondaryShortCuts = ('Ctrl+H')
        OnClick = Replace1Click
      end
      object N20: TMenuItem
        Caption = '-'
      end
      object GoToLine1: TMenuItem
        Action = SearchGoToLine1
      end
    end
    object Convert1: TMenuItem
      Caption = '&Convert'
      OnClick = UpdateMenus
      object ANSIOEM1: TMenuItem
        Caption = 'WIN->&DOS'
        Tag = 1
        OnClick = Convert
      end
      object OEMANSI1: TMenuItem
        Caption = 'DOS->&WIN'
        Tag = 2
        OnClick = Convert
      end
      object N9: TMenuItem
        Caption = '-'
      end
      object Uppercase1: TMenuItem
        Caption = '&Uppercase'
        Tag = 3
        OnClick = Convert
      end
      object Lowercase1: TMenuItem
        Caption = '&Lowercase'
        Tag = 4
        OnClick = Convert
      end
      object Capitalize1: TMenuItem
        Caption = '&Capitalize'
        Tag = 5
        OnClick = Convert
      end
      object Sentence1: TMenuItem
        Caption = '&Sentence'
        Tag = 6
        OnClick = Convert
      end
      object InvertCase1: TMenuItem
        Caption = '&Invert Case'
        Tag = 7
        OnClick = Convert
      end
      object N10: TMenuItem
        Caption = '-'
      end
      object ROT131: TMenuItem
        Caption = '&ROT-13'
        Tag = 8
        OnClick = Convert
      end
      object N13: TMenuItem
        Caption = '-'
      end
      object Eng2Rus1: TMenuItem
        Caption = 'QWERTY -> ЙЦУКЕН'
        Tag = 9
        OnClick = Convert
      end
      object Rus2Eng1: TMenuItem
        Caption = 'ЙЦУКЕН -> QWERTY'
        Tag = 10
        OnClick = Convert
      end
      object RepairSep1: TMenuItem
        Caption = '-'
      end
      object RepairEncoding1: TMenuItem
        Caption = 'Repair &Encoding...'
        OnClick = Repair
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object About1: TMenuItem
        Caption = '&About...'
        OnClick = About1Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    OnPopup = UpdateMenus
    object Undo2: TMenuItem
      Action = EditUndo1
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Cut2: TMenuItem
      Action = EditCut1
    end
    object Copy2: TMenuItem
      Action = EditCopy1
    end
    object Paste2: TMenuItem
      Action = EditPaste1
    end
    object Delete2: TMenuItem
      Action = EditDelete1
    end
    object SelectAll2: TMenuItem
      Action = EditSelAll1
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Save2: TMenuItem
      Action = FileSave1
    end
    object Close2: TMenuItem
      Action = FileClose1
    end
  end
  object ConvertMnu: TPopupMenu
    OnPopup = UpdateMenus
    object OEMANSI2: TMenuItem
      Caption = 'DOS -> &WIN'
      Tag = 2
      OnClick = Convert
    end
    object ANSIOEM2: TMenuItem
      Caption = 'WIN -> &DOS'
      Tag = 1
      OnClick = Convert
    end
    object N16: TMenuItem
      Caption = '-'
    end
    object Uppercase2: TMenuItem
      Caption = '&Uppercase'
      Tag = 3
      OnClick = Convert
    end
    object Lowercase2: TMenuItem
      Caption = '&Lowercase'
      Tag = 4
      OnClick = Convert
    end
    object Capitalize2: TMenuItem
      Caption = '&Capitalize'
      Tag = 5
      OnClick = Convert
    end
    object Sentence2: TMenuItem
      Caption = '&Sentence'
      Tag = 6
      OnClick = Convert
    end
    object InvertCase2: TMenuItem
      Caption = '&Invert Case'
      Tag = 7
      OnClick = Convert
    end
    object N17: TMenuItem
      Caption = '-'
    end
    object ROT132: TMenuItem
      Caption = '&ROT-13'
      Tag = 8
      OnClick = Convert
    end
    object N4: TMenuItem
      Caption = '-'
    end
    object Eng2Rus2: TMenuItem
      Caption = 'QWERTY -> ЙЦУКЕН'
      Tag = 9
      OnClick = Convert
    end
    object Rus2Eng2: TMenuItem
      Caption = 'ЙЦУКЕН -> QWERTY'
      Tag = 10
      OnClick = Convert
    end
    object RepairSep2: TMenuItem
      Caption = '-'
    end
    object RepairEncoding2: TMenuItem
      Caption = 'Repair &Encoding...'
      OnClick = Repair
    end
  end
  object OpenDialog: TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
  end
  object SaveDialog: TSaveDialog
    DefaultExt = 'txt'
    Filter = 'Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist, ofEnableSizing]
  end
  object FontDialog: TFontDialog
    Font.Charset = 1
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Options = [fdEffects]
    MinFontSize = 0
    MaxFontSize = 0
  end
  object FindDialog: TFindDialog
    Options = [frDown, frHideWholeWord]
    OnFind = Find
  end
  object ReplaceDialog: TReplaceDialog
    Options = [frDown, frHideWholeWord]
    OnFind = Find
    OnReplace = Replace
  end
  object PrintDialog: TPrintDialog
  end
  object PrintPreviewDialog: TPrintPreviewDialog
    OnPrint = PrintPreviewDialogPrint
  end
  object HotToolBarImages: TImageList
    Height = 24
    Width = 24
    Files = (
      'tb00_new.png'
      'tb01_open.png'
      'tb02_save.png'
      'tb03_close.png'
      'tb04_find.png'
      'tb05_cut.png'
      'tb06_copy.png'
      'tb07_paste.png'
      'tb08_delete.png'
      'tb09_undo.png'
      'tb10_convert.png')
  end
  object ActionList1: TActionList
    Images = HotToolBarImages
    object EditCopy1: TEditCopy
      Category = 'Edit'
      Caption = '&Copy'
      Hint = 'Copy'
      ImageIndex = 6
      ShortCut = 'Ctrl+C'
    end
    object EditCut1: TEditCut
      Category = 'Edit'
      Caption = 'Cu&t'
      Hint = 'Cut'
      ImageIndex = 5
      ShortCut = 'Ctrl+X'
    end
    object EditPaste1: TEditPaste
      Category = 'Edit'
      Caption = '&Paste'
      Hint = 'Paste'
      ImageIndex = 7
      ShortCut = 'Ctrl+V'
    end
    object EditDelete1: TAction
      Category = 'Edit'
      Caption = '&Delete'
      Hint = 'Delete'
      ImageIndex = 8
      OnExecute = EditDelete1Execute
      OnUpdate = EditDelete1Update
    end
    object EditUndo1: TAction
      Category = 'Edit'
      Caption = '&Undo'
      Hint = 'Undo'
      ImageIndex = 9
      ShortCut = 'Ctrl+Z'
      OnExecute = EditUndo1Execute
      OnUpdate = EditUndo1Update
    end
    object EditSelAll1: TAction
      Category = 'Edit'
      Caption = 'Select &All'
      Hint = 'Select All'
      ShortCut = 'Ctrl+A'
      OnExecute = EditSelAll1Execute
      OnUpdate = EditSelAll1Update
    end
    object FileNew1: TAction
      Category = 'File'
      Caption = '&New'
      Hint = 'New'
      ImageIndex = 0
      ShortCut = 'Ctrl+N'
      OnExecute = FileNew1Execute
    end
    object FileOpen1: TAction
      Category = 'File'
      Caption = '&Open'
      Hint = 'Open'
      ImageIndex = 1
      ShortCut = 'Ctrl+O'
      OnExecute = FileOpen1Execute
    end
    object FileSave1: TAction
      Category = 'File'
      Caption = '&Save'
      Hint = 'Save'
      ImageIndex = 2
      ShortCut = 'Ctrl+S'
      OnExecute = FileSave1Execute
      OnUpdate = FileSave1Update
    end
    object FileClose1: TAction
      Category = 'File'
      Caption = '&Close'
      Hint = 'Close'
      ImageIndex = 3
      ShortCut = 'Ctrl+F4'
      SecondaryShortCuts = ('Ctrl+W')
      OnExecute = FileClose1Execute
      OnUpdate = FileClose1Update
    end
    object FileSaveAs1: TAction
      Category = 'File'
      Caption = 'Save &As...'
      ShortCut = 'Ctrl+Shift+S'
      OnExecute = FileSaveAs1Execute
      OnUpdate = FileSaveAs1Update
    end
    object FileSaveAll1: TAction
      Category = 'File'
      Caption = 'Sa&ve All'
      OnExecute = FileSaveAll1Execute
      OnUpdate = FileSaveAll1Update
    end
    object FileCloseAll1: TAction
      Category = 'File'
      Caption = 'C&lose All'
      OnExecute = FileCloseAll1Execute
      OnUpdate = FileCloseAll1Update
    end
    object FileEncodingAnsi1: TAction
      Category = 'File'
      Caption = '&Windows-1251'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingKoi8R1: TAction
      Tag = 2
      Category = 'File'
      Caption = '&KOI8-R'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingKoi8U1: TAction
      Tag = 3
      Category = 'File'
      Caption = 'K&OI8-U'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingCp8661: TAction
      Tag = 4
      Category = 'File'
      Caption = '&CP866'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingIso885951: TAction
      Tag = 5
      Category = 'File'
      Caption = '&ISO-8859-5'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingMacCyrillic1: TAction
      Tag = 6
      Category = 'File'
      Caption = '&Mac Cyrillic'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingUtf81: TAction
      Tag = 1
      Category = 'File'
      Caption = '&UTF-8'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingUtf8Bom1: TAction
      Tag = 257
      Category = 'File'
      Caption = 'UTF-8 with &BOM'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingUtf16Le1: TAction
      Tag = 7
      Category = 'File'
      Caption = 'UTF-16 &LE'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileEncodingUtf16Be1: TAction
      Tag = 8
      Category = 'File'
      Caption = 'UTF-16 B&E'
      OnExecute = EncodingExecute
      OnUpdate = EncodingUpdate
    end
    object FileReopenAnsi1: TAction
      Category = 'File'
      Caption = '&Windows-1251'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenKoi8R1: TAction
      Tag = 2
      Category = 'File'
      Caption = '&KOI8-R'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenKoi8U1: TAction
      Tag = 3
      Category = 'File'
      Caption = 'K&OI8-U'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenCp8661: TAction
      Tag = 4
      Category = 'File'
      Caption = '&CP866'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenIso885951: TAction
      Tag = 5
      Category = 'File'
      Caption = '&ISO-8859-5'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenMacCyrillic1: TAction
      Tag = 6
      Category = 'File'
      Caption = '&Mac Cyrillic'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenUtf81: TAction
      Tag = 1
      Category = 'File'
      Caption = '&UTF-8'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenUtf16Le1: TAction
      Tag = 7
      Category = 'File'
      Caption = 'UTF-16 &LE'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileReopenUtf16Be1: TAction
      Tag = 8
      Category = 'File'
      Caption = 'UTF-16 B&E'
      OnExecute = ReopenExecute
      OnUpdate = ReopenUpdate
    end
    object FileLineBreakCrLf1: TAction
      Category = 'File'
      Caption = '&Windows (CR LF)'
      OnExecute = LineBreakExecute
      OnUpdate = LineBreakUpdate
    end
    object FileLineBreakLf1: TAction
      Tag = 1
      Category = 'File'
      Caption = '&Unix (LF)'
      OnExecute = LineBreakExecute
      OnUpdate = LineBreakUpdate
    end
    object ViewZoomIn1: TAction
      Tag = 1
      Category = 'View'
      Caption = 'Zoom &In'
      ShortCut = 'Ctrl++'
      SecondaryShortCuts = ('Ctrl+=')
      OnExecute = ViewZoomExecute
    end
    object ViewZoomOut1: TAction
      Tag = 2
      Category = 'View'
      Caption = 'Zoom &Out'
      ShortCut = 'Ctrl+-'
      OnExecute = ViewZoomExecute
    end
    object ViewZoomReset1: TAction
      Category = 'View'
      Caption = 'Reset &Zoom'
      ShortCut = 'Ctrl+0'
      OnExecute = ViewZoomExecute
    end
    object SearchGoToLine1: TAction
      Category = 'Search'
      Caption = 'Go to &Line...'
      ShortCut = 'Ctrl+G'
      OnExecute = SearchGoToLine1Execute
      OnUpdate = SearchGoToLine1Update
    end
    object ViewStatusBar1: TAction
      Category = 'View'
      Caption = 'Status Bar'
      OnExecute = ViewStatusBar1Execute
      OnUpdate = ViewStatusBar1Update
    end
    object FilePrint1: TAction
      Category = 'File'
      Caption = '&Print...'
      ShortCut = 'Ctrl+P'
      OnExecute = FilePrint1Execute
      OnUpdate = FilePrintUpdate
    end
    object FilePrintPreview1: TAction
      Category = 'File'
      Caption = 'Print Previe&w...'
      OnExecute = FilePrintPreview1Execute
      OnUpdate = FilePrintUpdate
    end
    object SearchFind1: TAction
      Category = 'Search'
      Caption = '&Find...'
      Hint = 'Find'
      ImageIndex = 4
      ShortCut = 'Ctrl+F'
      OnExecute = SearchFind1Execute
      OnUpdate = SearchFind1Update
    end
  end
end
