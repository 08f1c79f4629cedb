<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="quarnvale" tilewidth="24" tileheight="24" tilecount="256" columns="16">
 <image source="quarnvale_tiles.png" width="384" height="384"/>
 <tile id="0">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant tuft"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="meadow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall mushroom"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="key"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant weed"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="desert"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall cactus-tall"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="spikes"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant shrub"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="snow"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall pine"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="85">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="86">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="87">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="88">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="89">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="90">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="91">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="92">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="93">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant crystal"/>
  </properties>
 </tile>
 <tile id="94">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="95">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="cave"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall crystal-tall"/>
  </properties>
 </tile>
 <tile id="100">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="101">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="102">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="103">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="104">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="105">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="106">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="107">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="108">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="109">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="110">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="111">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="112">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="113">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant weed"/>
  </properties>
 </tile>
 <tile id="114">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="115">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="underwater"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall coral"/>
  </properties>
 </tile>
 <tile id="120">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="121">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="122">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="123">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="124">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="125">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="126">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="127">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="128">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="129">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="130">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="131">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="132">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="133">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant valve"/>
  </properties>
 </tile>
 <tile id="134">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="135">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="factory"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall pipe"/>
  </properties>
 </tile>
 <tile id="137">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="door"/>
  </properties>
 </tile>
 <tile id="142">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="6"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="coin"/>
  </properties>
 </tile>
 <tile id="149">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="crate"/>
  </properties>
 </tile>
 <tile id="150">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sign"/>
  </properties>
 </tile>
 <tile id="151">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="fence"/>
  </properties>
 </tile>
 <tile id="152">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant flower"/>
  </properties>
 </tile>
 <tile id="153">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant flower"/>
  </properties>
 </tile>
 <tile id="154">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="props"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall lamp"/>
  </properties>
 </tile>
 <tile id="166">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="diamond"/>
  </properties>
 </tile>
 <tile id="170">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="9"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="animated"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="water-top"/>
  </properties>
 </tile>
 <tile id="171">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="9"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="animated"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="water"/>
  </properties>
 </tile>
 <tile id="172">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="5"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="animated"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="torch"/>
  </properties>
 </tile>
 <tile id="173">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="7"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="animated"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="conveyor"/>
  </properties>
 </tile>
 <tile id="174">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="7"/>
   <property name="frames" type="int" value="4"/>
   <property name="group" value="animated"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="conveyor"/>
  </properties>
 </tile>
 <tile id="180">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="backwall"/>
  </properties>
 </tile>
 <tile id="181">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="backwall"/>
  </properties>
 </tile>
 <tile id="182">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-l"/>
  </properties>
 </tile>
 <tile id="183">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-m"/>
  </properties>
 </tile>
 <tile id="184">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-r"/>
  </properties>
 </tile>
 <tile id="185">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="186">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky-blend"/>
  </properties>
 </tile>
 <tile id="187">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="188">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky-blend"/>
  </properties>
 </tile>
 <tile id="189">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="214">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="items"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="heart"/>
  </properties>
 </tile>
 <tile id="215">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="216">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky-blend"/>
  </properties>
 </tile>
 <tile id="217">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="218">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky-blend"/>
  </properties>
 </tile>
 <tile id="219">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="sky"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="sky"/>
  </properties>
 </tile>
 <tile id="220">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-l"/>
  </properties>
 </tile>
 <tile id="221">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-m"/>
  </properties>
 </tile>
 <tile id="222">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="scenery"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="cloud-r"/>
  </properties>
 </tile>
 <tile id="223">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="224">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="225">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="226">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="227">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="228">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="229">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="230">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="231">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="232">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="233">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="234">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="235">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="236">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant flower"/>
  </properties>
 </tile>
 <tile id="237">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="238">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="garden"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall shrub"/>
  </properties>
 </tile>
 <tile id="239">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tl"/>
  </properties>
 </tile>
 <tile id="240">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-t"/>
  </properties>
 </tile>
 <tile id="241">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-tr"/>
  </properties>
 </tile>
 <tile id="242">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-l"/>
  </properties>
 </tile>
 <tile id="243">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-fill"/>
  </properties>
 </tile>
 <tile id="244">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-r"/>
  </properties>
 </tile>
 <tile id="245">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-bl"/>
  </properties>
 </tile>
 <tile id="246">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-b"/>
  </properties>
 </tile>
 <tile id="247">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="ground-br"/>
  </properties>
 </tile>
 <tile id="248">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-l"/>
  </properties>
 </tile>
 <tile id="249">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-m"/>
  </properties>
 </tile>
 <tile id="250">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="platform-r"/>
  </properties>
 </tile>
 <tile id="251">
  <properties>
   <property name="blended" type="bool" value="false"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="true"/>
   <property name="text" value="block"/>
  </properties>
 </tile>
 <tile id="252">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="plant tuft"/>
  </properties>
 </tile>
 <tile id="253">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="rock"/>
  </properties>
 </tile>
 <tile id="254">
  <properties>
   <property name="blended" type="bool" value="true"/>
   <property name="delay" type="int" value="0"/>
   <property name="frames" type="int" value="1"/>
   <property name="group" value="orchard"/>
   <property name="solid" type="bool" value="false"/>
   <property name="text" value="tall coral"/>
  </properties>
 </tile>
</tileset>
